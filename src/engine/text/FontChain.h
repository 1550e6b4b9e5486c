// The fonts text is drawn with: an ordered list of font files, tried in turn for every character,
// so one label can mix Latin, Cyrillic, Arabic, Thai, Chinese, Japanese and Korean.
//
// The default chain is the one the build is configured with (the system's font files, in order). A
// host can point the chain at other copies with setFontFiles(). A file that cannot be
// opened is logged once (tag "font") and skipped. Fonts are opened through SDL_ttf, which shapes
// with HarfBuzz (Arabic joining, Thai mark placement); opened fonts stay open for the whole run,
// so a TTF_Font* handed out here never dangles.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

struct FontFile {
    std::string path;     // resource name or file system path
    int faceIndex = 0;    // face inside a collection (.ttc); 0 for a plain font file
};

class FontChain {
public:
    // ---- configuration ------------------------------------------------------------------------
    // The chain the build is configured with (the font list of the build system).
    static std::vector<FontFile> defaultFontFiles();
    // Replaces the chain (first = tried first). ResetRegistry::resetAll() puts the default back.
    static void setFontFiles(std::vector<FontFile> files);
    static std::vector<FontFile> getFontFiles();

    // ---- fonts --------------------------------------------------------------------------------
    // The fonts of the chain at `pixelSize` (clamped to at least 1), `preferredFile` first when it
    // opens (a missing preferred file is logged once and the chain alone is used). Files that do
    // not open are left out, so the list may be empty.
    static std::vector<TTF_Font*> fontsForSize(int pixelSize, const std::string& preferredFile = "");
    // Index in `fonts` of the first font with a glyph for `codePoint`, or -1 when none has one.
    static int findFontFor(const std::vector<TTF_Font*>& fonts, char32_t codePoint);
    // Sets HarfBuzz's script (ISO 15924 tag such as "Arab") and direction on a shared font before
    // it is measured or rendered.
    static void prepareForShaping(TTF_Font* font, const char* scriptTag, bool rightToLeft);

private:
    static TTF_Font* open(const FontFile& file, int pixelSize);
};

}  // namespace engine
