#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return createAndInit<MenuItem>(std::move(callback)); }

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // Keep the item alive through the callback: it may remove the menu.
    RefPtr<MenuItem> keep(this);
    auto callback = _callback;
    callback(this);
}

}  // namespace engine
