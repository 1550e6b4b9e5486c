/*
 * Keeps a label's layout and picture in step with its text and style, doing only the work a change
 * needs. Setters that affect geometry go through relayout(), which measures at once and marks the
 * pixels stale; a change of colour alone only marks them. getTexture() renders stale pixels when
 * someone asks, and draw() goes through it, so several changes between two frames cost one
 * rendering.
 */
#include "engine/text/Label.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

TextStyle makeStyle(const std::string& font, float size, const Size& box, TextHAlignment h, TextVAlignment v) {
    TextStyle style;
    style.preferredFont = font;
    style.fontSize = size;
    style.dimensions = box;
    style.hAlign = h;
    style.vAlign = v;
    return style;
}

}  // namespace

Label* Label::create() { return createAndInit<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    label->initWithStyle(text, makeStyle(fontFile, fontSize, dimensions, h, v));
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    // A system font name ("Arial") is no file here: the chain stands in for the system's fonts.
    const bool isFile = !fontName.empty() && !resolveResourcePath(fontName).empty();
    auto* label = new Label();
    label->initWithStyle(text, makeStyle(isFile ? fontName : "", fontSize, dimensions, h, v));
    label->autorelease();
    return label;
}

bool Label::init() { return initWithStyle("", TextStyle()); }

// Text and style must both be in place before relayout(), which builds the layout from the two. It
// also sets the content size, so the label can be positioned before it is ever drawn.
bool Label::initWithStyle(const std::string& text, const TextStyle& style) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setText(text);
    _style = style;
    relayout();
    return true;
}

void Label::relayout() {
    _layout = TextLayout(_text, _style);
    _pixelsDirty = true;
    setContentSize(_layout.getSize());
}

void Label::setString(const std::string& text) {
    // A long text set again (the same, cut to the same) changes nothing and is not logged again.
    if (text == _text || (text.size() > kMaxTextBytes && Utf8::prefix(text, kMaxTextBytes) == _text)) return;
    setText(text);
    relayout();
}

// Stores the text and nothing more: the caller has to run relayout() afterwards, or the layout and
// content size still describe the old text.
void Label::setText(const std::string& text) {
    if (text.size() <= kMaxTextBytes) {
        _text = text;
        return;
    }
    _text = Utf8::prefix(text, kMaxTextBytes);
    Log::write("text", "a label's text of " + std::to_string(text.size()) + " bytes (\"" + Utf8::prefix(text, 40) +
                           "...\") is cut to " + std::to_string(_text.size()) + " bytes");
}

void Label::setTextColor(const Color4B& color) {
    if (color == _style.color) return;
    // Colour does not move a glyph, so the layout is kept and only the picture is redrawn.
    _style.color = color;
    _pixelsDirty = true;
}

void Label::setDimensions(float width, float height) {
    if (Size(width, height) == _style.dimensions) return;
    _style.dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, _style.vAlign); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _style.hAlign && v == _style.vAlign) return;
    _style.hAlign = h;
    _style.vAlign = v;
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    relayout();
}

void Label::setTTFConfig(const std::string& fontFile, float fontSize) {
    if (fontFile == _style.preferredFont && fontSize == _style.fontSize) return;
    _style.preferredFont = fontFile;
    _style.fontSize = fontSize;
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    if (size < 0) size = 0;
    // A new outline size changes the measured extent and needs a new layout; a new colour at the
    // same size only needs new pixels. Going from size 2 to 3 lays out again, red to blue at size
    // 2 does not. A negative size has become 0 by now, so -1 on a label without an outline counts
    // as no change of size.
    const bool geometry = size != _style.outlineSize;
    _style.outlineColor = color;
    _style.outlineSize = size;
    if (geometry) relayout();
    else _pixelsDirty = true;
}

// The colour is passed back unchanged, so getStyle() still holds it after the outline is gone.
void Label::disableOutline() { enableOutline(_style.outlineColor, 0); }

Texture2D* Label::getTexture() {
    if (_pixelsDirty) {
        // The flag is cleared even when the picture turns out empty. An empty label therefore
        // keeps its null texture and is not rendered again each frame; the next change sets the
        // flag again.
        _pixelsDirty = false;
        Image* image = _layout.render(_style.color, _style.outlineColor);
        _texture = image->isEmpty() ? nullptr : Texture2D::createWithImage(image);
    }
    return _texture.get();
}

void Label::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The whole texture is the source and the content size is the target, so the picture fills
    // exactly the area the layout measured.
    const Rect source(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    canvas.drawTexture(texture, source, toWindow, getContentSize(), opacity, getColor());
}

}  // namespace engine
