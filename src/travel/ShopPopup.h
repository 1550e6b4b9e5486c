// What the shop's two popups share: the grey layer, their scene file, the picture of language 1,
// and finding the button under a touch.
#pragma once

#include <initializer_list>
#include <string>

class BaseView;

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace shoppopup {

// Grey layer, then `file` (centred, fitted to 680 x 1210) as the UI node. In language 1 the first
// child of the card (the card is the UI node's first child) shows `languageOnePicture`.
void build(BaseView* popup, const char* file, const char* languageOnePicture);
// The first of `names` in the popup's UI whose node lies under the touch, or null.
engine::Node* buttonUnder(BaseView* popup, engine::Touch* touch, std::initializer_list<const char*> names);
// The end of a touch: the click (every touch of a popup clicks), then the button pressed, if any,
// squashes and is handed back (the click node is cleared, so a second tap answers nothing).
engine::Node* takePressed(BaseView* popup);
// Closes the popup on its holder (the UI layer).
void close(BaseView* popup);

// The shop's price tag (a coin and room for the price) and the label that writes a price on it,
// placed where the shelf's tags have it.
inline constexpr const char* kPriceTagPicture = "r_4/biaoqian.png";
engine::Node* priceLabel(int price);

}  // namespace shoppopup
