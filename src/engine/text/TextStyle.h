// How a piece of text is set: size, box, alignment, colour and outline. Shared by the labels and
// the text layout; a plain value, copied freely.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    float fontSize = 20;                 // pixels (em size); rounded to whole pixels, at least 1
    std::string preferredFont;           // a font file tried before the chain ("" = the chain only)
    Size dimensions;                     // the box in pixels; 0 = unbounded in that direction
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    Color4B color{255, 255, 255, 255};   // straight alpha
    Color4B outlineColor{0, 0, 0, 255};
    int outlineSize = 0;                 // pixels around every glyph; 0 = no outline
};

}  // namespace engine
