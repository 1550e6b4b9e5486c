// The bitmap-style number label of scene files (counters, percentages): characters cut from
// a picture strip in which the characters from `startChar` on follow each other in code order,
// each `itemWidth` x `itemHeight` pixels, left to right and then row by row.
//
// The content size is (characters x itemWidth, itemHeight). Characters the strip does not hold
// leave a gap. When the strip picture is missing (logged by the texture cache), the text is drawn
// with the font chain in the same box instead, so a counter always shows; when the item size is
// unusable (outside 0..kMaxCellSize, or larger than the picture) it is drawn with the font at its
// own size. A label shows at most kMaxCharacters characters: a longer text is logged and cut.
// Anchor (0.5, 0.5) by default.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class NumberLabel : public Node {
public:
    // The largest glyph cell, in pixels; a larger one (or a negative one) is logged and the text is
    // drawn with the font at its own size.
    static constexpr int kMaxCellSize = 4096;
    // The most characters a label shows (coin counters and percentages use a handful).
    static constexpr std::size_t kMaxCharacters = 256;

    // ---- creation (autoreleased; never null) --------------------------------------------------
    // `charMapFile`: resource name of the strip picture.
    static NumberLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startChar);
    bool initWithCharMap(const std::string& text, const std::string& charMapFile, int itemWidth,
                         int itemHeight, char startChar);

    // ---- text ---------------------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // True when the strip could not be used and the font chain draws the text.
    bool isUsingFallbackFont() const { return !_charMap; }
    const char* getTypeName() const override { return "NumberLabel"; }
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    void updateContent();
    void setText(const std::string& text);

    std::string _text;
    RefPtr<Texture2D> _charMap;
    RefPtr<Texture2D> _fallback;  // the text set with the font chain, when there is no strip
    std::string _charMapFile;  // for log lines
    int _itemWidth = 0, _itemHeight = 0;
    char _startChar = '0';
};

}  // namespace engine
