#include "host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Image.h"
#include "host/BannerOverlay.h"
#include "host/DesktopPlatformHelper.h"
#include "host/DoorKeeper.h"
#include "host/FrameClock.h"
#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/ScriptReplay.h"
#include "host/ScriptedPlatformHelper.h"
#include "host/SessionRecorder.h"
#include "host/VideoOverlay.h"
#include "shell/ScreenManager.h"
#include "platform/SDKManager.h"

namespace {

// The application id of the desktop entry; the window carries it as its class, so that docks and
// task bars match the window with the menu entry and its icon.
constexpr const char* kAppId = "org.marivellonza.Marivellonza";
constexpr const char* kWindowIcon = "icons/hicolor/128x128/apps/org.marivellonza.Marivellonza.png";

class DesktopLoop {
public:
    explicit DesktopLoop(const HostOptions& options) : _options(options), _frameClock(frameClockFor(options)) {}
    ~DesktopLoop();
    int run();

private:
    static FrameClock frameClockFor(const HostOptions& options);
    int runReplay();
    bool openWindow();
    bool startGame();
    bool startRecording(SessionConfig& config);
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
    // While the grown-up check or the quit question is up it takes the presses and the back key.
    bool doorsTake(const SDL_Event& event);
    void updateTitle();
    void pixelSize(int& w, int& h) const;
    // Window points -> window pixels (differs on high-density screens).
    void toPixels(float& x, float& y) const;
    void touch(const char* phase, int id, float x, float y);
    // With MV_TOUCH_LOG: a line "screen <n>" once screen n has been up for kScreenSettleFrames.
    void logScreen();
    int fingerId(SDL_FingerID finger);

    const HostOptions& _options;
    int _windowW = _options.width, _windowH = _options.height;  // the window's size when it opens
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;    // the window's own pixels; owned by the window
    SDL_Renderer* _renderer = nullptr;  // draws the video overlay into _surface
    bool _presentAll = true;            // the window's pixels are not the last frame's
    bool _coverShown = false;           // the doors or the video covered the last frame
    bool _bannerShown = false;          // the simulated banner was drawn over the last frame
    long long _framesDrawn = 0, _framesPresented = 0, _pixelsPresented = 0;
    GameSession _session;
    DesktopPlatformHelper* _helper = nullptr;  // owned by PlatformHelper::install
    std::unique_ptr<DoorKeeper> _doors;
    bool _running = true;
    bool _minimised = false;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;
    std::string _title;
    std::ofstream _touchLog;
    int _screen = -1, _screenFrames = 0;
    FrameClock _frameClock;
    std::unique_ptr<SessionRecorder> _recorder;  // with --record
};

DesktopLoop::~DesktopLoop() {
    _session.stop();
    if (_doors) _doors->forgetRenderer();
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
    _window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _windowW,
                               _windowH, flags);
    if (!_window || !useWindowSurface()) {
        std::fprintf(stderr, "marivellonza: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

// A window surface that takes the frame's words as they are (SDL's general conversion goes pixel
// by pixel, several times slower).
bool sameBytes(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool DesktopLoop::useWindowSurface() {
    // The frame is drawn on the CPU, so the window's own surface is the shortest way to the screen:
    // the changed boxes are copied into it and only they are sent to the display.
    if (_doors) _doors->forgetRenderer();  // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    _surface = SDL_GetWindowSurface(_window);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    _presentAll = true;
    _session.redrawWholeFrame();  // new memory, maybe at the old address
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
    // The seed is chosen here, not left to the game's clock, so that a recording can name it.
    config.fixedSeed = true;
    config.seed = _options.seedGiven ? _options.seed : static_cast<unsigned>(std::time(nullptr));
    config.virtualWall = false;
    config.audio = AudioOutput::Device;
    config.keepEvents = false;

    auto helper = std::make_unique<DesktopPlatformHelper>(_options.simulatedAds, HostPaths::picturesDir());
    // The gate's numbers follow --seed, so a test knows them; otherwise they differ every run.
    _doors = std::make_unique<DoorKeeper>(config.resourceDir, _options.parentCheck,
                                          _options.seedGiven ? _options.seed : std::random_device{}());
    helper->setExitHandler([this] { _doors->askQuit([this] { _running = false; }); });
    helper->setDoorHandler([this](Door door, const std::string& photo) { _doors->request(door, photo); });
    helper->setPhotoHandler([this](bool saved, const std::string& folder) { _doors->photoSaved(saved, folder); });
    _helper = helper.get();
    if (!_options.recordFile.empty() && !startRecording(config)) return false;
    return _session.start(config, std::move(helper));
}

bool DesktopLoop::startRecording(SessionConfig& config) {
    _recorder = std::make_unique<SessionRecorder>(_session);
    std::string error;
    if (!_recorder->open(_options.recordFile, error)) {
        std::fprintf(stderr, "marivellonza: --record %s\n", error.c_str());
        return false;
    }
    SessionRecorder::Start start;
    start.width = config.width;
    start.height = config.height;
    start.seed = config.seed;
    start.simulatedAds = _helper->simulatedAds();
    start.methods = _helper->methodsForReplay();
    start.settingsFile = config.settingsFile;
    _recorder->writeStart(start);
    // The wall clock follows the frames (and the recorder's "clock" lines), as in the replay.
    config.virtualWall = true;
    config.wallStart = static_cast<int64_t>(std::time(nullptr));
    _helper->setCallbackObserver([this](const std::string& name) { _recorder->callback(name); });
    _session.setEventObserver([this](const nlohmann::json& event) { _recorder->event(event); });
    return true;
}

FrameClock DesktopLoop::frameClockFor(const HostOptions& options) {
    // A frame asked for by number is the headless frame of that number: frames of exactly 1/60 s.
    if (options.shotAfterFrames >= 0) return FrameClock(FrameClock::Mode::Steady);
    if (options.jitterFrames) return FrameClock(FrameClock::Mode::Jitter, options.jitterSeed);
    return FrameClock(FrameClock::Mode::Real);
}

void DesktopLoop::setWindowIcon() {
    // Found through the game's resource folder; a missing icon is logged by the loader.
    engine::RefPtr<engine::Image> icon(engine::Image::create());
    if (!icon->initWithImageFile(kWindowIcon)) return;
    // The surface borrows the image's pixels instead of copying them, so the icon must stay alive
    // until the surface is freed. Rows are tightly packed at four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->getData(), icon->getWidth(), icon->getHeight(), 32,
                                                              icon->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);
    // Frees only the surface, since the pixels still belong to the image. SDL has made its own
    // copy for the window by now.
    SDL_FreeSurface(surface);
}

void DesktopLoop::toggleFullscreen() {
    // The desktop's own resolution: no mode switch, and the size change reaches the game as a resize.
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "marivellonza: cannot change full screen: %s\n", SDL_GetError());
}

void DesktopLoop::pixelSize(int& w, int& h) const {
    // If the renderer cannot tell its size or reports an empty one, the window size in points
    // stands in for both values. The two are equal on screens of normal density.
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
}

// Scales each axis by pixels over points: in a window of 400 x 700 points drawn with 800 x 1400
// pixels, the point (100, 50) becomes (200, 100). The lower bound of 1 keeps a window of zero size
// from causing a division by zero.
void DesktopLoop::toPixels(float& x, float& y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    pixelSize(pw, ph);
    x *= static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    y *= static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
}

// Turns SDL's finger ids, which can be large arbitrary numbers, into small touch ids that stay the
// same until the finger lifts. If fingers hold 1 and 2 and the first lifts, the next new finger
// gets 1 again. A finger not seen before is entered in the map here.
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
    if (_recorder) _recorder->touch(phase, id, x, y);
    if (std::strcmp(phase, "began") == 0) _session.touchDown(x, y, id);
    else if (std::strcmp(phase, "moved") == 0) _session.touchMove(x, y, id);
    else _session.touchUp(x, y, id);
    if (_touchLog.is_open()) {
        engine::Vec2 p = _session.toEngine(x, y);
        _touchLog << phase << ' ' << id << ' ' << p.x << ' ' << p.y << std::endl;
    }
}

void DesktopLoop::logScreen() {
    if (!_touchLog.is_open()) return;
    // The switch records the new screen at once, builds it behind the curtain at 1.3 s and clears
    // the curtain by 2.8 s: 3 s after it, the screen takes taps.
    constexpr int kScreenSettleFrames = 3 * GameSession::kFramesPerSecond;
    const int screen = static_cast<int>(ScreenManager::getInstance()->getCurrentScene());
    if (screen != _screen) {
        _screen = screen;
        _screenFrames = 0;
    }
    if (++_screenFrames == kScreenSettleFrames) _touchLog << "screen " << screen << std::endl;
}

void DesktopLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_minimised) {
                _minimised = true;
                _mouseDown = false;
                _fingers.clear();
                if (_recorder) _recorder->background();
                _session.background();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (_minimised) {
                _minimised = false;
                if (_recorder) _recorder->foreground();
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
            if (w > 0 && h > 0 && (w != _session.width() || h != _session.height())) {
                if (_recorder) _recorder->resize(w, h);
                _session.resize(w, h);
            }
            break;
        }
        default:
            break;
    }
}

void DesktopLoop::handle(const SDL_Event& event) {
    if (videoTakes(event) || doorsTake(event)) return;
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
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                if (_recorder) _recorder->keyBack();
                _session.keyBack();
            }
            break;
        }
        default:
            break;
    }
}

void DesktopLoop::updateTitle() {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    std::string title = view && !view->getTitle().empty() ? view->getTitle() : "Marivellonza";
    if (_helper && _helper->isVideoPlaying())
        title += " - video, " + std::to_string(_helper->videoSecondsLeft()) + " s (Esc or the cross closes it)";
    if (title != _title) {
        _title = title;
        SDL_SetWindowTitle(_window, _title.c_str());
    }
}

bool DesktopLoop::present() {
    // What the window draws over the game's pixels. The doors' check, question or notice and the
    // simulated video cover much of it: while one shows, and once after, the whole frame goes out
    // again. The simulated banner keeps to its strip along the bottom: it is drawn again (and sent)
    // only when the game's pixels under it changed, and the whole frame goes out once when it
    // comes or goes.
    const bool banner = _helper && _helper->isBannerShowing() && SDKManager::getInstance()->getBannerSuccess() &&
                        _session.height() > 0;
    const bool doors = _doors && _doors->isShowing();
    const bool video = _helper && _helper->isVideoPlaying();
    const bool cover = doors || video;
    // A window of 32-bit pixels in the frame's order without padding (the usual X and Wayland
    // visual) is drawn into directly: the frame is opaque, so its premultiplied pixels are the
    // straight ones, and the changed boxes need no copy. Under the doors or the video (drawn over
    // most of the window every frame) the frame is drawn in its own memory and copied, so that
    // what they cover is still there when they go. The banner's strip is drawn again whenever the
    // game changed under it; once the banner is gone the frame is drawn whole again.
    const bool direct = _surface && sameBytes(_surface) && _surface->pitch == _surface->w * 4 && !cover;
    if (direct && _bannerShown && !banner) _session.redrawWholeFrame();
    if (_surface) SDL_LockSurface(_surface);
    _session.drawFrameInto(direct ? static_cast<uint32_t*>(_surface->pixels) : nullptr, direct ? _surface->w : 0,
                           direct ? _surface->h : 0);
    const engine::PixmanCanvas& frame = _session.drawFrame(bandThreads());
    if (_surface) SDL_UnlockSurface(_surface);
    ++_framesDrawn;
    const int w = frame.pixelWidth(), h = frame.pixelHeight();
    if (!_surface || _surface->w != w || _surface->h != h) return false;  // a resize is on its way
    const bool whole = _presentAll || cover || _coverShown || banner != _bannerShown;
    _coverShown = cover;
    _bannerShown = banner;
    const engine::DamageRegion& damage = _session.frameDamage();
    if (!whole && damage.empty()) return false;
    std::vector<SDL_Rect> rects;
    if (whole) {
        rects.push_back({0, 0, w, h});
    } else {
        for (const engine::Canvas::PixelBox& box : damage.boxes())  // y up -> rows from the top
            rects.push_back({box.x0, h - box.y1, box.x1 - box.x0, box.y1 - box.y0});
    }
    const bool inPlace = frame.drawsInto(static_cast<const uint32_t*>(_surface->pixels));
    const auto* pixels = reinterpret_cast<const uint8_t*>(frame.getPixels());
    const Uint32 format = _surface->format->format;
    SDL_LockSurface(_surface);
    for (const SDL_Rect& r : rects) {
        _pixelsPresented += static_cast<long long>(r.w) * r.h;
        if (inPlace) continue;
        auto* to = static_cast<uint8_t*>(_surface->pixels) + std::ptrdiff_t(r.y) * _surface->pitch +
                   std::ptrdiff_t(r.x) * _surface->format->BytesPerPixel;
        const uint8_t* from = pixels + (std::size_t(r.y) * w + r.x) * 4;
        if (sameBytes(_surface)) {
            for (int row = 0; row < r.h; ++row)
                std::memcpy(to + std::ptrdiff_t(row) * _surface->pitch, from + std::size_t(row) * w * 4,
                            std::size_t(r.w) * 4);
        } else {
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, w * 4, format, to, _surface->pitch);
        }
    }
    SDL_UnlockSurface(_surface);
    bool drew = false;
    if (banner) {
        const int strip = DesktopPlatformHelper::kBannerHeight * h / _session.height();
        const SDL_Rect bannerRect{0, h - strip, w, strip};
        const bool under = whole || std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
                               return SDL_HasIntersection(&r, &bannerRect) == SDL_TRUE;
                           });
        if (under) {
            BannerOverlay::draw(_renderer, w, h, strip);
            if (!whole) rects.push_back(bannerRect);
            drew = true;
        }
    }
    if (doors) _doors->draw(_renderer, w, h);
    if (video) VideoOverlay::draw(_renderer, w, h, _helper->videoSecondsLeft(), _helper->videoProgress());
    if (drew || cover) SDL_RenderPresent(_renderer);  // a software renderer on a surface: draws, shows nothing yet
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
    if (!_helper || !_helper->isVideoPlaying()) return false;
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

bool DesktopLoop::doorsTake(const SDL_Event& event) {
    const bool asking = _doors->isAsking();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (!asking || event.button.which == SDL_TOUCH_MOUSEID) return asking;
            float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
            toPixels(x, y);
            return _doors->takesPress(_session.width(), _session.height(), x, y);
        }
        case SDL_FINGERDOWN: {
            if (!asking) return false;
            const float x = event.tfinger.x * static_cast<float>(_session.width());
            const float y = event.tfinger.y * static_cast<float>(_session.height());
            return _doors->takesPress(_session.width(), _session.height(), x, y);
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return asking && _fingers.count(event.tfinger.fingerId) == 0;  // a finger put down on the check
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            return (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && _doors->takesBack();
        }
        default:
            // A touch that began before the check still ends in the game.
            return false;
    }
}

int DesktopLoop::bandThreads() {
    // Bands give the same bytes with any count; a few threads halve the time of a busy frame.
    static const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    return threads;
}

// Reads what the renderer holds, video overlay included, rather than the session's canvas. The
// image is made at the output size because the null rectangle copies the whole output into it.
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

int DesktopLoop::runReplay() {
    ScriptReplay replay;
    std::string error;
    if (!replay.load(_options.replayFile, _options.dataDir, error)) {
        std::fprintf(stderr, "marivellonza: --replay %s\n", error.c_str());
        return 1;
    }
    _windowW = replay.start().width.value_or(_options.width);
    _windowH = replay.start().height.value_or(_options.height);
    if (!openWindow()) return 1;
    SessionConfig config;
    config.width = _windowW;  // the recorded size, whatever the screen's density: the picture is scaled
    config.height = _windowH;
    config.settingsFile = replay.settingsFile();
    config.resourceDir = _options.resourceDir.empty() ? HostPaths::resourceDir() : _options.resourceDir;
    config.seed = replay.start().seed.value_or(_options.seed);
    config.audio = AudioOutput::Device;
    config.keepEvents = false;
    if (!_session.start(config, replay.makeHelper())) {
        std::fprintf(stderr, "marivellonza: the game did not start\n");
        return 1;
    }
    setWindowIcon();
    _title = "Marivellonza - replay of " + std::filesystem::path(_options.replayFile).filename().string();
    SDL_SetWindowTitle(_window, _title.c_str());
    // Only closing the window is the player's: the game plays the script at the recorded size,
    // which the window's pixels must keep (so no full screen either).
    SDL_SetWindowResizable(_window, SDL_FALSE);
    auto watch = [this] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) _running = false;
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) _presentAll = true;
        }
        if (!_running) _session.requestStop();
    };
    const bool played = replay.play(_session, [&] {
        present();
        watch();
    }, error);
    if (!played) {
        std::fprintf(stderr, "marivellonza: %s\n", error.c_str());
        return 1;
    }
    // The last frame stays until the window is closed.
    SDL_SetWindowTitle(_window, (_title + " (ended)").c_str());
    while (_running) {
        present();
        SDL_WaitEventTimeout(nullptr, 100);
        watch();
    }
    return 0;
}

int DesktopLoop::run() {
    if (!_options.replayFile.empty()) return runReplay();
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
    auto lastFrame = clock::now();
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
        _doors->onFrame();
        logScreen();
        const auto frameStart = clock::now();
        const double step = _frameClock.step(std::chrono::duration<double>(frameStart - lastFrame).count());
        lastFrame = frameStart;
        _session.frame(step);
        if (_recorder) _recorder->frame(step);
        if (_session.frameCount() % GameSession::kFramesPerSecond == 0) writeStats();
        next += frameTime;
        auto now = clock::now();
        if (next > now) waitForFrame(next);
        else if (now - next > frameTime) next = now;  // a late frame stepped the time it took: no racing to catch up
    }
    if (_recorder && !_recorder->finish()) status = 1;
    writeStats();
    return status;
}

}  // namespace

int DesktopHost::run(const HostOptions& options) {
    DesktopLoop loop(options);
    return loop.run();
}
