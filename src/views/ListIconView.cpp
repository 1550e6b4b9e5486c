/*
 * Gives a list item its picture and swaps its selection mark. The icon name and number should be
 * set before addFile, which ends by passing the item to the lock manager; the mark style is read
 * anew each time the item is selected.
 */
#include "views/ListIconView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "platform/RewardVideoManager.h"

using namespace engine;

namespace {
constexpr const char* kMark = "list_yes";
}  // namespace

void ListIconView::onClick(const Vec2&) {}

void ListIconView::addFile(const std::string& fileName, float scale) {
    setFileName(fileName);
    setAnchorPoint({0.5f, 0.5f});
    Sprite* icon = Sprite::create(fileName);
    icon->setName("icon");
    addChild(icon);
    const Size picture = icon->getContentSize();
    // The item itself stays at scale 1 and takes the scaled size: a 100 × 80 picture at 0.5 makes
    // a 50 × 40 item with its icon at (25, 20).
    setContentSize(Size(picture.width * scale, picture.height * scale));
    icon->setScale(scale);
    icon->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    RewardVideoManager::getInstance()->addIconLock(this);
}

// Old marks go first in either case, so repeated taps do not stack them.
void ListIconView::onClickEffect(bool selected) {
    while (getChildByName(kMark)) removeChildByName(kMark);
    if (!selected) return;
    const Size size = getContentSize();
    Sprite* mark = nullptr;
    switch (getIsClickFlag()) {
        case 1:
            mark = Sprite::create("list_yes_1.png");
            addChild(mark, -1, kMark);
            mark->setPosition(size.width / 2, size.height / 2);
            // The reset to 0 lets the next round turn from the same angle.
            mark->runAction(RepeatForever::create(Sequence::create(RotateTo::create(2, 180), RotateTo::create(2, 360),
                                                                   CallFunc::create([mark] { mark->setRotation(0); }))));
            break;
        case 2:
            mark = Sprite::create("list_yes_2.png");
            addChild(mark, -1, kMark);
            mark->setAnchorPoint({0.5f, 0});
            mark->setPosition(size.width / 2, 0);
            break;
        case 3:
            mark = Sprite::create("duigou.png");
            addChild(mark, 0, kMark);
            mark->setAnchorPoint({0.5f, 0});
            mark->setPosition(size.width / 2, 0);
            break;
        // Style 0 and unknown values show no mark.
        default:
            break;
    }
}
