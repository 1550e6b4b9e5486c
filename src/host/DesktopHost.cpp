#include "host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Image.h"
#include "host/DesktopPlatformHelper.h"
#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/VideoOverlay.h"

namespace {

// The application id of the desktop entry; the window carries it as its class, so that docks and
// task bars match the window with the menu entry and its icon.
constexpr const char* kAppId = "org.marivellonza.Marivellonza";
constexpr const char* kWindowIcon = "icons/hicolor/128x128/apps/org.marivellonza.Marivellonza.png";

class DesktopLoop {
public:
    explicit DesktopLoop(const HostOptions& options) : _options(options) {}
    ~DesktopLoop();
    int run();

private:
    bool openWindow();
    bool startGame();
    void setWindowIcon();
    void toggleFullscreen();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    // Brings the frame up to date and hands the window the boxes that changed; false when nothing
    // changed and nothing was presented.
    bool present();
    // The window's pixels (after opening and after every resize) and a software renderer on them.
    bool useWindowSurface();
    // Between frames: input as it comes until the next frame is due.
    void waitForFrame(std::chrono::steady_clock::time_point next);
    void writeStats() const;
    static int bandThreads();
    bool writePresentedFrame(const std::string& path);
    // While a simulated video plays it covers the game and takes the input: true when it took
    // this event (a press on its close button or the back key closes it early).
    bool videoTakes(const SDL_Event& event);
    void updateTitle();
    void pixelSize(int& w, int& h) const;
    // Window points -> window pixels (differs on high-density screens).
    void toPixels(float& x, float& y) const;
    void touch(const char* phase, int id, float x, float y);
    int fingerId(SDL_FingerID finger);

    const HostOptions& _options;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;    // the window's own pixels; owned by the window
    SDL_Renderer* _renderer = nullptr;  // draws the video overlay into _surface
    bool _presentAll = true;            // the window's pixels are not the last frame's
    bool _overlayShown = false;
    long long _framesDrawn = 0, _framesPresented = 0, _pixelsPresented = 0;
    GameSession _session;
    DesktopPlatformHelper* _helper = nullptr;  // owned by PlatformHelper::install
    bool _running = true;
    bool _minimised = false;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;
    std::string _title;
    std::ofstream _touchLog;
};

DesktopLoop::~DesktopLoop() {
    _session.stop();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

bool DesktopLoop::openWindow() {
    // SDL 2.26 reads the window class from these variables only; a value the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    // The window's surface as the display system's own shared memory, not emulated through a GPU
    // texture (with a software GL that costs a full-window draw for every update); the
    // environment variable still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "marivellonza: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _title = "Marivellonza";
    _window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
    if (!_window || !useWindowSurface()) {
        std::fprintf(stderr, "marivellonza: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopLoop::useWindowSurface() {
    // The frame is drawn on the CPU, so the window's own surface is the shortest way to the screen:
    // the changed boxes are copied into it and only they are sent to the display.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    _surface = SDL_GetWindowSurface(_window);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    _presentAll = true;
    return _renderer != nullptr;
}

bool DesktopLoop::startGame() {
    std::string dataDir = _options.dataDir.empty() ? HostPaths::configDir() : _options.dataDir;
    if (!HostPaths::makeDirs(dataDir))
        std::fprintf(stderr, "marivellonza: cannot create %s; settings will not be kept\n", dataDir.c_str());
    if (const char* path = std::getenv("MV_TOUCH_LOG")) _touchLog.open(path, std::ios::app);

    SessionConfig config;
    pixelSize(config.width, config.height);
    config.settingsFile = (std::filesystem::path(dataDir) / "settings.json").string();
    config.resourceDir = _options.resourceDir.empty() ? HostPaths::resourceDir() : _options.resourceDir;
    config.fixedSeed = _options.seedGiven;
    config.seed = _options.seed;
    config.virtualWall = false;
    config.audio = AudioOutput::Device;
    config.keepEvents = false;

    auto helper = std::make_unique<DesktopPlatformHelper>(_options.simulatedAds, HostPaths::picturesDir());
    helper->setExitHandler([this] { _running = false; });
    _helper = helper.get();
    return _session.start(config, std::move(helper));
}

void DesktopLoop::setWindowIcon() {
    // Found through the game's resource folder; a missing icon is logged by the loader.
    engine::RefPtr<engine::Image> icon(engine::Image::create());
    if (!icon->initWithImageFile(kWindowIcon)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->getData(), icon->getWidth(), icon->getHeight(), 32,
                                                              icon->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

void DesktopLoop::toggleFullscreen() {
    // The desktop's own resolution: no mode switch, and the size change reaches the game as a resize.
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "marivellonza: cannot change full screen: %s\n", SDL_GetError());
}

void DesktopLoop::pixelSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
}

void DesktopLoop::toPixels(float& x, float& y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    pixelSize(pw, ph);
    x *= static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    y *= static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
}

int DesktopLoop::fingerId(SDL_FingerID finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    // The lowest id no finger holds; 0 is the mouse.
    int id = 1;
    auto taken = [this](int candidate) {
        for (const auto& entry : _fingers)
            if (entry.second == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    _fingers[finger] = id;
    return id;
}

void DesktopLoop::touch(const char* phase, int id, float x, float y) {
    if (_minimised) return;
    if (std::strcmp(phase, "began") == 0) _session.touchDown(x, y, id);
    else if (std::strcmp(phase, "moved") == 0) _session.touchMove(x, y, id);
    else _session.touchUp(x, y, id);
    if (_touchLog.is_open()) {
        engine::Vec2 p = _session.toEngine(x, y);
        _touchLog << phase << ' ' << id << ' ' << p.x << ' ' << p.y << std::endl;
    }
}

void DesktopLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_minimised) {
                _minimised = true;
                _mouseDown = false;
                _fingers.clear();
                _session.background();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (_minimised) {
                _minimised = false;
                _session.foreground();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            _presentAll = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            if (!useWindowSurface()) {
                std::fprintf(stderr, "marivellonza: cannot draw into the resized window: %s\n", SDL_GetError());
                _running = false;
                break;
            }
            int w = 0, h = 0;
            pixelSize(w, h);
            if (w > 0 && h > 0 && (w != _session.width() || h != _session.height())) _session.resize(w, h);
            break;
        }
        default:
            break;
    }
}

void DesktopLoop::handle(const SDL_Event& event) {
    if (videoTakes(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            _running = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
            float x = static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x);
            float y = static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y);
            toPixels(x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                _mouseDown = true;
                touch("began", 0, x, y);
            } else if (event.type == SDL_MOUSEMOTION && _mouseDown) {
                touch("moved", 0, x, y);
            } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                touch("ended", 0, x, y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = _session.width(), h = _session.height();
            float x = event.tfinger.x * static_cast<float>(w), y = event.tfinger.y * static_cast<float>(h);
            int id = fingerId(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) touch("began", id, x, y);
            else if (event.type == SDL_FINGERMOTION) touch("moved", id, x, y);
            else {
                touch("ended", id, x, y);
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
            break;
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) _session.keyBack();
            break;
        }
        default:
            break;
    }
}

void DesktopLoop::updateTitle() {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    std::string title = view && !view->getTitle().empty() ? view->getTitle() : "Marivellonza";
    if (_helper->isVideoPlaying())
        title += " - video, " + std::to_string(_helper->videoSecondsLeft()) + " s (Esc or the cross closes it)";
    if (title != _title) {
        _title = title;
        SDL_SetWindowTitle(_window, _title.c_str());
    }
}

bool DesktopLoop::present() {
    const engine::PixmanCanvas& frame = _session.drawFrame(bandThreads());
    ++_framesDrawn;
    const int w = frame.pixelWidth(), h = frame.pixelHeight();
    if (!_surface || _surface->w != w || _surface->h != h) return false;  // a resize is on its way
    const bool overlay = _helper->isVideoPlaying();
    // The overlay is drawn over the window's pixels: while it shows, and once after, the whole
    // frame goes out again.
    const bool whole = _presentAll || overlay || _overlayShown;
    _overlayShown = overlay;
    const engine::DamageRegion& damage = _session.frameDamage();
    if (!whole && damage.empty()) return false;
    std::vector<SDL_Rect> rects;
    if (whole) {
        rects.push_back({0, 0, w, h});
    } else {
        for (const engine::Canvas::PixelBox& box : damage.boxes())  // y up -> rows from the top
            rects.push_back({box.x0, h - box.y1, box.x1 - box.x0, box.y1 - box.y0});
    }
    // The frame is opaque, so its premultiplied pixels are the straight ones.
    const auto* pixels = reinterpret_cast<const uint8_t*>(frame.getPixels());
    SDL_LockSurface(_surface);
    for (const SDL_Rect& r : rects) {
        auto* to = static_cast<uint8_t*>(_surface->pixels) + std::ptrdiff_t(r.y) * _surface->pitch +
                   std::ptrdiff_t(r.x) * _surface->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels + (std::size_t(r.y) * w + r.x) * 4, w * 4,
                          _surface->format->format, to, _surface->pitch);
        _pixelsPresented += static_cast<long long>(r.w) * r.h;
    }
    SDL_UnlockSurface(_surface);
    if (overlay) {
        VideoOverlay::draw(_renderer, w, h, _helper->videoSecondsLeft(), _helper->videoProgress());
        SDL_RenderPresent(_renderer);  // a software renderer on a surface: draws, shows nothing yet
    }
    if (whole) SDL_UpdateWindowSurface(_window);
    else SDL_UpdateWindowSurfaceRects(_window, rects.data(), int(rects.size()));
    _presentAll = false;
    ++_framesPresented;
    return true;
}

void DesktopLoop::waitForFrame(std::chrono::steady_clock::time_point next) {
    // Input is handed to the game as it arrives, so a touch is not held back to the next frame.
    using clock = std::chrono::steady_clock;
    while (_running) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - clock::now()).count();
        if (left <= 0) break;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(left))) handle(event);
    }
    if (_running && next > clock::now()) std::this_thread::sleep_until(next);  // under a millisecond
}

void DesktopLoop::writeStats() const {
    // MV_PRESENT_STATS=FILE: what the window cost so far, once a second and at exit, for the
    // performance notes.
    const char* path = std::getenv("MV_PRESENT_STATS");
    if (!path) return;
    std::ofstream out(path, std::ios::app);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    out << "{\"wall\": " << std::fixed << wall << ", \"frames\": " << _session.frameCount() << ", \"drawn\": " << _framesDrawn << ", \"presented\": "
        << _framesPresented << ", \"pixels\": " << _pixelsPresented << ", \"width\": " << _session.width()
        << ", \"height\": " << _session.height() << ", \"fullRedraw\": " << (_session.isFullRedraw() ? "true" : "false")
        << "}\n";
}

bool DesktopLoop::videoTakes(const SDL_Event& event) {
    if (!_helper->isVideoPlaying()) return false;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
            toPixels(x, y);
            if (VideoOverlay::hitsClose(_session.width(), _session.height(), x, y)) _helper->closeVideo();
            return true;
        }
        case SDL_FINGERDOWN: {
            const float x = event.tfinger.x * static_cast<float>(_session.width());
            const float y = event.tfinger.y * static_cast<float>(_session.height());
            if (VideoOverlay::hitsClose(_session.width(), _session.height(), x, y)) _helper->closeVideo();
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return _fingers.count(event.tfinger.fingerId) == 0;  // a finger put down on the video
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) _helper->closeVideo();
            return true;
        }
        default:
            // A touch that began before the video still ends in the game.
            return false;
    }
}

int DesktopLoop::bandThreads() {
    // Bands give the same bytes with any count; a few threads halve the time of a busy frame.
    static const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    return threads;
}

bool DesktopLoop::writePresentedFrame(const std::string& path) {
    int w = 0, h = 0;
    pixelSize(w, h);
    engine::RefPtr<engine::Image> image(engine::Image::create(w, h));
    if (!image || SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->getData(), w * 4) != 0) {
        std::fprintf(stderr, "marivellonza: cannot read the presented frame: %s\n", SDL_GetError());
        return false;
    }
    return image->saveToFile(path);
}

int DesktopLoop::run() {
    if (!openWindow()) return 1;
    if (!startGame()) {
        std::fprintf(stderr, "marivellonza: the game did not start\n");
        return 1;
    }
    setWindowIcon();
    _session.setFullRedraw(_options.fullRedraw);
    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::microseconds(1000000 / GameSession::kFramesPerSecond);
    auto next = clock::now();
    int status = 0;
    while (_running) {
        updateTitle();
        if (_options.fullRedraw) _presentAll = true;
        present();
        if (_options.shotAfterFrames >= 0 && _session.frameCount() >= _options.shotAfterFrames) {
            status = writePresentedFrame(_options.shotFile) ? 0 : 1;
            _running = false;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (!_running) break;
        _helper->onFrame();
        _session.frames(1);
        if (_session.frameCount() % GameSession::kFramesPerSecond == 0) writeStats();
        next += frameTime;
        auto now = clock::now();
        if (next > now) waitForFrame(next);
        else if (now - next > 10 * frameTime) next = now;  // after a stall, do not race to catch up
    }
    writeStats();
    return status;
}

}  // namespace

int DesktopHost::run(const HostOptions& options) {
    DesktopLoop loop(options);
    return loop.run();
}
