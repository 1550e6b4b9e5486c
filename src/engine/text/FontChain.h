// The fonts text is drawn with: an ordered list of font files, tried in turn for every character,
// so one label can mix Latin, Cyrillic, Arabic, Thai, Chinese, Japanese and Korean.
//
// The default chain is the one the build is configured with (the system's font files, in order). A
// host can point the chain at other copies with setFontFiles(). A file that cannot be
// opened is logged once (tag "font") and skipped. Fonts are opened through SDL_ttf, which shapes
// with HarfBuzz (Arabic joining, Thai mark placement); opened fonts stay open for the whole run,
// so a TTF_Font* handed out here never dangles.
//
// A font is opened once for each pixel size, and only when a text needs it: a text's FontSet opens
// the first font of the chain at once and each later one the first time one of the text's
// characters is missing from every font before it. Opening the Chinese collection at a new size
// takes 2-10 ms (a 20 MB file), so a Latin label made in the middle of play (a dialogue bubble)
// would otherwise stall its frame for fonts it never draws with.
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
    // Sets HarfBuzz's script (ISO 15924 tag such as "Arab") and direction on a shared font before
    // it is measured or rendered.
    static void prepareForShaping(TTF_Font* font, const char* scriptTag, bool rightToLeft);

private:
    friend class FontSet;
    // The file at `pixelSize`, opened the first time it is asked for; null (logged once) when it
    // does not open.
    static TTF_Font* open(const FontFile& file, int pixelSize);
    // The file at any size already open (its characters do not depend on the size), else opened
    // at `pixelSize`; null when it does not open.
    static TTF_Font* anySize(const FontFile& file, int pixelSize);
};

// The fonts of the chain at one pixel size (clamped to at least 1), `preferredFile` first when it
// opens (a missing preferred file is logged once and the chain alone is used), in the order they
// are tried for a character. Files that do not open are left out, so the set may be empty.
class FontSet {
public:
    FontSet() = default;
    FontSet(int pixelSize, const std::string& preferredFile);

    bool empty() const { return _fonts.empty(); }
    // The font at `index`: 0, or an index findFontFor() gave. Open.
    TTF_Font* at(int index) const { return _fonts[std::size_t(index)].font; }
    // Index of the first font with a glyph for `codePoint`, or -1 when none has one. Opens the
    // fonts it has to look in at this size.
    int findFontFor(char32_t codePoint);

private:
    struct Slot {
        FontFile file;
        TTF_Font* font = nullptr;  // null until opened at the set's size
        bool failed = false;       // did not open: never has a glyph
    };
    int _pixelSize = 1;
    std::vector<Slot> _fonts;
};

}  // namespace engine
