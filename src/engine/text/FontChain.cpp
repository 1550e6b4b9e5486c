/*
 * Opens fonts through SDL_ttf and keeps them, together with the list of files and what has been
 * logged, in one process-wide state reached through state(). fontsForSize() turns the file list
 * into fonts of one size by asking open() for each file. open() starts SDL_ttf on first use, looks
 * in the cache and only then resolves and loads the file. Two requests for the same path, face and
 * size get the same TTF_Font*, so a script or direction set by prepareForShaping() is seen by
 * both.
 */
#include "engine/text/FontChain.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/ResourcePath.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

struct ChainState {
    bool ttfTried = false, ttfReady = false;
    bool shapingChecked = false;
    std::vector<FontFile> files = FontChain::defaultFontFiles();
    bool resetRegistered = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open;  // (path, face, size); kept open
    std::set<std::string> logged;                                 // files already logged as missing

    // Fonts close at the very end of the process (nothing draws text then).
    ~ChainState() {
        // Fonts are closed before TTF_Quit(), because SDL_ttf must still be running when it frees
        // one. A null entry is a remembered failure and has nothing to close.
        for (auto& entry : open)
            if (entry.second) TTF_CloseFont(entry.second);
        if (ttfReady) TTF_Quit();
    }
};

ChainState& state() {
    static ChainState s;
    return s;
}

bool ensureTtf() {
    ChainState& s = state();
    // One attempt for the whole process: after a failed start each later call returns false
    // without trying or logging again, and open() then gives null.
    if (!s.ttfTried) {
        s.ttfTried = true;
        s.ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!s.ttfReady) Log::write("font", std::string("SDL_ttf could not start: ") + TTF_GetError() + "; no text drawn");
    }
    return s.ttfReady;
}

void logOnce(const std::string& key, const std::string& message) {
    // insert().second is true only for a new key, so the first message under a key is the one
    // written.
    if (state().logged.insert(key).second) Log::write("font", message);
}

}  // namespace

std::vector<FontFile> FontChain::defaultFontFiles() {
    const std::string core = "/usr/share/fonts/truetype/noto/";
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    return {
        {core + "NotoSans-Bold.ttf", 0},
        {core + "NotoSansArabic-Bold.ttf", 0},
        {core + "NotoSansThai-Bold.ttf", 0},
        {cjk, 2},  // the Simplified Chinese face; it carries kana and hangul as well
    };
}

void FontChain::setFontFiles(std::vector<FontFile> files) {
    ChainState& s = state();
    s.files = std::move(files);
    // One reset hook is enough however often the chain is replaced. The hook clears the flag, so a
    // chain set after a reset registers a new one. Fonts already open stay cached, since their
    // keys do not depend on the chain.
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        ResetRegistry::add([] {
            state().files = defaultFontFiles();
            state().resetRegistered = false;
        });
    }
}

std::vector<FontFile> FontChain::getFontFiles() { return state().files; }

TTF_Font* FontChain::open(const FontFile& file, int pixelSize) {
    if (!ensureTtf()) return nullptr;
    ChainState& s = state();
    const auto key = std::make_tuple(file.path, file.faceIndex, pixelSize);
    // A hit may be a stored null, meaning this file has already failed at this size. Another size
    // is a new key and is tried again, but logOnce() goes by path and stays silent.
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string resolved = resolveResourcePath(file.path);
    if (resolved.empty()) {
        logOnce(file.path, "font file \"" + file.path + "\": " + FileUtils::getInstance()->whyNotFound(file.path) +
                                "; skipped");
    } else {
        font = TTF_OpenFontIndex(resolved.c_str(), pixelSize, file.faceIndex);
        if (!font)
            logOnce(file.path, "font file \"" + file.path + "\" face " + std::to_string(file.faceIndex) +
                                   " could not be opened (" + TTF_GetError() + "); skipped");
    }
    // HarfBuzz support belongs to the SDL_ttf build and not to a font, so the first font that
    // opens answers for all of them.
    if (font && !s.shapingChecked) {
        s.shapingChecked = true;
        if (TTF_SetFontScriptName(font, "Latn") != 0)
            Log::write("font", "SDL_ttf was built without HarfBuzz; Arabic and Thai will not be shaped");
    }
    s.open[key] = font;  // a failure is remembered too, so it is tried (and logged) once
    return font;
}

std::vector<TTF_Font*> FontChain::fontsForSize(int pixelSize, const std::string& preferredFile) {
    if (pixelSize < 1) pixelSize = 1;
    std::vector<TTF_Font*> fonts;
    if (!preferredFile.empty()) {
        if (TTF_Font* font = open({preferredFile, 0}, pixelSize)) fonts.push_back(font);
    }
    for (const FontFile& file : state().files) {
        TTF_Font* font = open(file, pixelSize);
        // A preferred file that is also in the chain (same path, face 0) comes back from the cache
        // as the same pointer and is not listed twice. Another face of that file is a different
        // font and stays.
        if (font && (fonts.empty() || fonts.front() != font)) fonts.push_back(font);
    }
    if (fonts.empty()) logOnce("<chain>", "no font of the chain could be opened; text is not drawn");
    return fonts;
}

int FontChain::findFontFor(const std::vector<TTF_Font*>& fonts, char32_t codePoint) {
    // List order decides: a glyph found in fonts 1 and 3 gives 1.
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (TTF_GlyphIsProvided32(fonts[i], static_cast<Uint32>(codePoint))) return static_cast<int>(i);
    return -1;
}

void FontChain::prepareForShaping(TTF_Font* font, const char* scriptTag, bool rightToLeft) {
    // Both settings stay on the font until the next call, so a left-to-right run after an Arabic
    // one in the same font needs its own call.
    TTF_SetFontScriptName(font, scriptTag);
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace engine
