/*
 * Shows a short text by copying one cell of a picture strip for each character, or as ordinary
 * rendered text when no usable strip is there. initWithCharMap() settles which of the two applies,
 * and a null _charMap is the sign for the second. updateContent() runs after each change of text:
 * with a strip it only sets the size, otherwise it also renders _fallback. draw() then uses
 * whichever was prepared.
 */
#include "engine/text/NumberLabel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextLayout.h"

namespace engine {

NumberLabel* NumberLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, char startChar) {
    auto* label = new NumberLabel();
    label->initWithCharMap(text, charMapFile, itemWidth, itemHeight, startChar);
    label->autorelease();
    return label;
}

bool NumberLabel::initWithCharMap(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, char startChar) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // The file name is stored before setText(), which quotes it when it logs a text that is too
    // long.
    _charMapFile = charMapFile;
    setText(text);
    // The range is checked before the picture is loaded, so the limit also holds for the fallback
    // box when there is no strip.
    if (itemWidth < 0 || itemHeight < 0 || itemWidth > kMaxCellSize || itemHeight > kMaxCellSize) {
        Log::write("text", "number label \"" + charMapFile + "\": item size " + std::to_string(itemWidth) + " x " +
                               std::to_string(itemHeight) + " is outside 0.." + std::to_string(kMaxCellSize) +
                               "; drawn with the font at its own size");
        itemWidth = itemHeight = 0;
    }
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    _charMap = charMapFile.empty() ? nullptr : TextureCache::getInstance()->addImage(charMapFile);
    // A strip is kept only if at least one whole cell fits in it. draw() relies on this: both cell
    // sides are above 0 and the column and row counts are at least 1, so its divisions are
    // defined. When the picture did not load at all, the cell size is kept and the fallback text
    // is fitted to it.
    if (_charMap && (itemWidth <= 0 || itemHeight <= 0 || itemWidth > _charMap->getPixelsWide() ||
                     itemHeight > _charMap->getPixelsHigh())) {
        Log::write("text", "number label \"" + charMapFile + "\": item size " + std::to_string(itemWidth) + " x " +
                               std::to_string(itemHeight) + " does not fit the picture; drawn with the font at its own size");
        _charMap = nullptr;
        // The cell told nothing true about the picture: a box of that size could be enormous.
        _itemWidth = _itemHeight = 0;
    }
    updateContent();
    return true;
}

void NumberLabel::setString(const std::string& text) {
    // A long text set again (the same, cut to the same) changes nothing and is not logged again.
    if (text == _text || (text.size() > kMaxCharacters && text.compare(0, kMaxCharacters, _text) == 0)) return;
    setText(text);
    updateContent();
}

// The limit counts bytes, as draw() does: one byte takes one cell. Content size and fallback
// picture are out of date until updateContent() runs.
void NumberLabel::setText(const std::string& text) {
    if (text.size() <= kMaxCharacters) {
        _text = text;
        return;
    }
    Log::write("text", "number label \"" + _charMapFile + "\": text of " + std::to_string(text.size()) +
                           " characters; the first " + std::to_string(kMaxCharacters) + " shown");
    _text = text.substr(0, kMaxCharacters);
}

void NumberLabel::updateContent() {
    const bool sized = _itemWidth > 0 && _itemHeight > 0;
    if (_charMap) {
        // Each character takes a full cell, including those the strip has no picture for: 5
        // characters of 20 x 32 give 100 x 32.
        setContentSize(Size(static_cast<float>(_itemWidth * _text.size()), static_cast<float>(_itemHeight)));
        return;
    }
    // Without a strip: white text with a dark outline reads on any background.
    TextStyle style;
    // The font takes three quarters of the cell height but at least 8 pixels: a cell 32 high gives
    // 24, one 8 high gives 8 and not 6. Without a usable cell it is 20 pixels and the box is left
    // unset, so the text's own extent becomes the content size.
    style.fontSize = sized ? std::max(8.0f, _itemHeight * 0.75f) : 20.0f;
    style.dimensions = sized ? Size(static_cast<float>(_itemWidth * _text.size()), static_cast<float>(_itemHeight))
                             : Size();
    style.hAlign = TextHAlignment::CENTER;
    style.vAlign = TextVAlignment::CENTER;
    style.outlineSize = 1;
    style.outlineColor = Color4B(40, 40, 40, 255);
    TextLayout layout(_text, style);
    Image* image = layout.render(style.color, style.outlineColor);
    _fallback = image->isEmpty() ? nullptr : Texture2D::createWithImage(image);
    setContentSize(layout.getSize());
}

void NumberLabel::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (!_charMap) {
        if (_fallback)
            canvas.drawTexture(_fallback.get(),
                               Rect(0, 0, static_cast<float>(_fallback->getPixelsWide()),
                                    static_cast<float>(_fallback->getPixelsHigh())),
                               toWindow, getContentSize(), opacity, getColor());
        return;
    }
    // Whole cells only: a strip 90 pixels wide with cells of 20 has 4 columns, and the last 10
    // pixels are not used.
    const int columns = _charMap->getPixelsWide() / _itemWidth;
    const int rows = _charMap->getPixelsHigh() / _itemHeight;
    const Size item(static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // Cells are numbered from _startChar, left to right and then down. With '0' as the start,
        // '7' is index 7; in 4 columns of 20 x 32 cells that is column 3, row 1, so the source
        // starts at (60, 32). The casts keep bytes above 127 from turning negative.
        const int index = static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_startChar);
        // A character outside the strip draws nothing but keeps its place, because the position
        // below comes from i and not from the number of cells drawn.
        if (index < 0 || index >= columns * rows) continue;
        const Rect source(static_cast<float>(index % columns * _itemWidth), static_cast<float>(index / columns * _itemHeight),
                          item.width, item.height);
        const AffineTransform at = toWindow.concat(AffineTransform::translation(static_cast<float>(i) * item.width, 0));
        canvas.drawTexture(_charMap.get(), source, at, item, opacity, getColor());
    }
}

}  // namespace engine
