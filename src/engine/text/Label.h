// A node that shows a piece of text: UTF-8 in any of the game's languages, set with the font chain
// (FontChain), wrapped and aligned in an optional box, in one colour with an optional outline.
//
// The text is laid out whenever it or its geometry (size, box, alignment, outline) changes, so the
// content size is always current: the box when one is set, otherwise the text's extent. Pixels are
// drawn lazily, at the next draw after a change, never every frame. The node's colour (setColor)
// tints the picture on top of the text colour. Anchor (0.5, 0.5) by default.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Texture2D;

class Label : public Node {
public:
    // ---- creation (autoreleased; never null) --------------------------------------------------
    static Label* create();
    // `fontFile`: resource name or path of the font tried first; a missing file is logged once and
    // the chain alone is used. `fontSize` in pixels; `dimensions` 0 = unbounded in that direction.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    // `fontName` is a hint: used first when it names a font file, otherwise the chain alone.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    bool init() override;
    bool initWithStyle(const std::string& text, const TextStyle& style);

    // ---- text ---------------------------------------------------------------------------------
    // The longest text a label sets, in UTF-8 bytes: a hundred times the longest line of the
    // game's languages. A longer text (a damaged language or scene file) is logged and cut, so
    // that laying it out cannot take minutes and gigabytes.
    static constexpr std::size_t kMaxTextBytes = 8192;
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // ---- style --------------------------------------------------------------------------------
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _style.color; }
    // The box in pixels; 0 = unbounded in that direction.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _style.dimensions; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _style.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_style.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return _style.hAlign; }
    TextVAlignment getVerticalAlignment() const { return _style.vAlign; }
    // Font size in pixels.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _style.fontSize; }
    // Preferred font file and size together ("" = the chain alone).
    void setTTFConfig(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return _style.preferredFont; }
    // An outline of `size` pixels around every glyph; the picture grows by `size` on each side
    // unless a box is set.
    void enableOutline(const Color4B& color, int size);
    void disableOutline();
    const TextStyle& getStyle() const { return _style; }

    // ---- drawing ------------------------------------------------------------------------------
    // The rendered text (drawn now if out of date); null while there is nothing to show. Valid
    // until the next change of the label.
    Texture2D* getTexture();
    const char* getTypeName() const override { return "Label"; }
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    void relayout();
    void setText(const std::string& text);

    std::string _text;
    TextStyle _style;
    TextLayout _layout;
    RefPtr<Texture2D> _texture;
    bool _pixelsDirty = true;
};

}  // namespace engine
