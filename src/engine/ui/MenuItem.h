// A tappable entry of a Menu: a node with a callback, an enabled flag and a pressed state.
//
// The menu selects an item while a touch that began on it is over it, and activates it (runs the
// callback with the item as sender) when that touch ends on it. A disabled item ignores touches.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback);
    bool init(Callback callback);
    const char* getTypeName() const override { return "MenuItem"; }

    // ---- state --------------------------------------------------------------------------------
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    // Pressed look on / off (the menu calls these).
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    // Runs the callback if the item is enabled.
    virtual void activate();
    void setCallback(Callback callback) { _callback = std::move(callback); }

    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return getBoundingBox(); }

    MenuItem() = default;

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
