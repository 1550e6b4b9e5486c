// Sets a UTF-8 text into lines and draws it into an RGBA picture: the rasteriser behind the labels.
//
// The text is split at explicit newlines into paragraphs, each paragraph into runs of one script
// and one font of the chain (FontChain), and the runs are shaped by HarfBuzz through SDL_ttf.
// Lines wrap at spaces, between Chinese and Japanese characters, and, when a word (or a stretch of
// Thai, which has no spaces) is wider than the box, between characters (never before a combining
// mark). A paragraph that starts with Arabic runs right to left: its runs are laid out from the
// right, and numbers and Latin words inside it keep their own order.
//
// Layout and pixels are separate steps, so a label can know its size without drawing, and change
// colour without laying out again.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/text/FontChain.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Image;

class TextLayout {
public:
    // ---- layout -------------------------------------------------------------------------------
    // An empty layout (size 0 x 0).
    TextLayout() = default;
    // Lays out `text` with the size, font, box, alignment and outline of `style` (its colours are
    // not used here). Invalid UTF-8 is logged (tag "text") and shown as replacement characters.
    TextLayout(const std::string& text, const TextStyle& style);

    // The size of the picture render() makes: the box where the style gives one, otherwise the
    // text's extent plus the outline on every side. Whole pixels.
    Size getSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    int getLineCount() const { return static_cast<int>(_lines.size()); }
    // Characters (spaces and controls aside) that no font of the chain has; drawn as boxes.
    int getMissingGlyphCount() const { return _missing; }

    // ---- pixels -------------------------------------------------------------------------------
    // A new picture of getSize() (autoreleased, straight alpha): the text in `color` over its
    // outline in `outlineColor`. An empty layout gives an empty (0 x 0) image.
    Image* render(const Color4B& color, const Color4B& outlineColor) const;
    // Layout and render in one call, with the colours of `style`.
    static Image* renderText(const std::string& text, const TextStyle& style);

private:
    struct Run {
        TTF_Font* font = nullptr;
        std::string utf8;
        const char* script = "Latn";
        bool rightToLeft = false;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;  // in visual order, left to right
        int width = 0, ascent = 0, descent = 0;
    };
    struct Paragraph;

    void layoutParagraph(const Paragraph& p, int maxWidth);
    Line makeLine(const Paragraph& p, std::size_t begin, std::size_t end) const;
    int measure(const Paragraph& p, std::size_t begin, std::size_t end) const;

    FontSet _fonts;  // the fonts of the chain at the text's size, opened as its characters need
    std::vector<Line> _lines;
    int _width = 0, _height = 0;
    int _outline = 0;
    int _textHeight = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    int _missing = 0;
};

}  // namespace engine
