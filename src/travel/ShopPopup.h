// What the shop's two popups share: the grey layer, their scene file, the picture of language 1,
// and finding the button under a touch.
#pragma once

#include <initializer_list>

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

}  // namespace shoppopup
