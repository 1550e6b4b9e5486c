// A node holding menu items and the touch handling that presses and activates them.
//
// The menu claims a touch only when it begins on a visible, enabled item (scene-graph priority,
// swallowing, registered while the menu is on the stage). The item shows its selected picture while
// the finger is over it; a touch that ends on the item it began on activates it; ending elsewhere or
// a cancelled touch activates nothing. Items are hit by their bounding box in the menu's space.
// A new menu is window-sized with its anchor at the lower left and sits at the window's centre,
// like the usual engine menus; the game moves it with setPosition.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Touch;

class Menu : public Node {
public:
    // The items in order (later ones draw above); null pointers are skipped.
    template <typename... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init(const std::vector<MenuItem*>& items);
    const char* getTypeName() const override { return "Menu"; }

    // ---- behaviour ------------------------------------------------------------------------------
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item held by the current touch, or null.
    MenuItem* getSelectedItem() const { return _selectedItem; }

    void onEnter() override;
    void onExit() override;

    // ---- touch handling (the menu's listener calls these) ----------------------------------------
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    Menu() = default;

private:
    MenuItem* itemForTouch(const Touch* touch) const;

    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<MenuItem> _selectedItem;  // kept alive for the length of the touch
    bool _enabled = true;
};

}  // namespace engine
