/*
 * Tracks one touch at a time over a set of items. The listener exists between onEnter and onExit,
 * and _selectedItem, set when a touch begins on an item, ties the later touch events to it and
 * makes the menu refuse a second touch meanwhile.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/MenuItem.h"

namespace engine {

namespace {

// Visible itself and through every ancestor.
bool isShown(const Node* node) {
    for (; node; node = node->getParent()) if (!node->isVisible()) return false;
    return true;
}

}  // namespace

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return createAndInit<Menu>(items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    setAnchorPoint(Vec2(0, 0));
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items) if (item) addChild(item, z++);
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Keeps a repeated onEnter from registering a second listener.
    if (_listener) return;
    _listener = EventListenerTouchOneByOne::createBoundTo(this);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Menu::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener.reset();
    }
    // Leaving in mid-touch releases the item without activating it. If it stayed held,
    // onTouchBegan would refuse touches after the menu returns.
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem.reset();
    }
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // Item rectangles are in their parent's space, which is this menu's, so the touch is converted
    // to the same space.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Topmost first: reverse draw order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || _selectedItem || !isShown(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_selectedItem) return;
    // Compares with the topmost item hit, so a held item counts as left when another enabled one
    // covers it at that point.
    const bool over = itemForTouch(touch) == _selectedItem.get();
    if (over && !_selectedItem->isSelected()) _selectedItem->selected();
    if (!over && _selectedItem->isSelected()) _selectedItem->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    // The item is moved out first, so a callback that removes the menu finds nothing held in
    // onExit, and the local reference keeps the item alive. Activation comes last because no
    // member is needed after it.
    RefPtr<MenuItem> item = std::move(_selectedItem);
    if (!item) return;
    const bool over = itemForTouch(touch) == item.get();
    item->unselected();
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    RefPtr<MenuItem> item = std::move(_selectedItem);
    if (item) item->unselected();
}

}  // namespace engine
