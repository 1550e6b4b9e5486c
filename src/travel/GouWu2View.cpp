/*
 * Runs the shop's shelves, a tree of category groups holding items under the node "kuang". On
 * opening it draws the sold-out items, then dresses every item from its GouMaiManager record:
 * price, owned mark or sold-out stamp. The category strip calls addWuPin to show one group. A
 * tapped item goes through onItem to a purchase popup, whose callback stores the purchase and runs
 * addLock again, so the nodes follow the records and hold no purchase state themselves.
 */
#include "travel/GouWu2View.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "travel/GouMaiManager.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu2ToolView.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kSoldOutPicture = "r_4/r_biaoqian__2.png";
constexpr const char* kOwnedPicture = "r_4/r_yiyou.png";
// The sold-out stamp fits in the tag's room for the price (right of the coin), inside the tag.
constexpr float kSoldOutScale = 0.78f;
// One full design width to the left of the parent's origin.
constexpr float kOffScreenX = -kDesignWidth;
constexpr double kSlideSeconds = 0.5;

// An item's first child holds its price tag; the holder's first child is the price label.
Node* tagHolder(Node* item) { return item->getChildren().empty() ? nullptr : item->getChildren().front(); }
Node* priceLabel(Node* item) {
    Node* holder = tagHolder(item);
    return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
}

// The price may be either label class; any other node, or null, is ignored.
void setLabelText(Node* label, const std::string& text) {
    if (auto* number = dynamic_cast<NumberLabel*>(label)) number->setString(text);
    else if (auto* ttf = dynamic_cast<Label*>(label)) ttf->setString(text);
}

// The group's name and the item's tag form the key: tag 5 in group "lianyiqun" finds the dress
// costing 169. The result is a copy, so it has to be fetched again after a purchase; an unmatched
// item gets an empty type, which canBuy refuses.
GOUMAI_TYPE recordOf(const Node* item) {
    return GouMaiManager::getInstance()->getGouMai(item->getParent()->getName(), item->getTag());
}
}  // namespace

void GouWu2View::onRun() {
    addScreenNodes("r_csb/4_2_bj.csb", "r_csb/4_2.csb", ALIGN_CENTER);

    // Must come before addZhuangTai, which stamps the items this draw marks.
    GouMaiManager::getInstance()->addGouMaiSoldOut();
    if (Node* kuang = display()) kuang->setVisible(false);
    addLock();
    addZhuangTai();
    if (Node* zhuangban = backButton()) {
        zhuangban->setVisible(false);
        EffectManager::getInstance()->playScale(zhuangban, 1, 1);
    }
    GouWu2ToolView* strip = GouWu2ToolView::create();
    addChild(strip);
    // The shelves stay empty until a category is chosen: a child who does not see where to begin
    // is shown the first category button after a pause.
    Node* tools = strip->getToolNode();
    if (tools && !tools->getChildren().empty() && !tools->getChildren().front()->getChildren().empty()) {
        // The counted reference keeps the shelves' node valid for as long as the hint holds its
        // condition.
        RefPtr<Node> shelves(display());
        HeadManager::getInstance()->addWaitHead(tools->getChildren().front()->getChildren().front(),
                                                [shelves] { return shelves && !shelves->isVisible(); });
    }
}

Node* GouWu2View::display() const { return getUINode() ? getUINode()->findDescendantByName("kuang") : nullptr; }

Node* GouWu2View::backButton() const {
    return getUINode() ? getUINode()->findDescendantByName("zhuangban") : nullptr;
}

// ---- price tags and sold-out labels -------------------------------------------------------------

void GouWu2View::addLock() {
    // Can be repeated at will: it sets each tag and mark from the current record, which is how a
    // fresh purchase shows up.
    Node* kuang = display();
    if (!kuang) return;
    for (Node* group : kuang->getChildren()) {
        for (Node* item : group->getChildren()) {
            Node* holder = tagHolder(item);
            if (!holder) continue;
            const GOUMAI_TYPE record = recordOf(item);
            holder->setVisible(!record.bought);
            if (!record.bought) setLabelText(priceLabel(item), std::to_string(record.price));
            showOwnedMark(item, holder, record.bought);
        }
    }
}

// Adds a new stamp on each call without looking for an old one, so it belongs to onRun alone,
// while addLock may run again.
void GouWu2View::addZhuangTai() {
    Node* kuang = display();
    if (!kuang) return;
    for (Node* group : kuang->getChildren()) {
        for (Node* item : group->getChildren()) {
            Node* label = priceLabel(item);
            if (!label || !recordOf(item).soldOut) continue;
            // Only the label is hidden, not its holder. addLock switches the holder's visibility,
            // so a later run rewrites the hidden price but does not bring it back beside the
            // stamp.
            label->setVisible(false);
            Sprite* soldOut = Sprite::create(kSoldOutPicture);
            soldOut->setName(kSoldOutLabel);
            soldOut->setPosition(label->getPosition());
            soldOut->setScale(kSoldOutScale);
            tagHolder(item)->addChild(soldOut);
        }
    }
}

// An owned piece keeps a mark where its price tag was (a green badge with a tick), so a child
// sees at once what she has.
void GouWu2View::showOwnedMark(Node* item, const Node* holder, bool owned) {
    // Looked up by name so that repeated addLock calls reuse one mark instead of stacking new
    // ones.
    Node* mark = item->getChildByName(kOwnedMark);
    if (!owned) {
        if (mark) mark->setVisible(false);
        return;
    }
    if (!mark) {
        mark = Sprite::create(kOwnedPicture);
        mark->setName(kOwnedMark);
        // Tag holder and mark are both children of the item, so position and scale can be copied
        // directly.
        mark->setPosition(holder->getPosition());
        mark->setScale(holder->getScaleX(), holder->getScaleY());
        item->addChild(mark);
    }
    mark->setVisible(true);
}

// ---- categories ---------------------------------------------------------------------------------

void GouWu2View::slideIn(Node* node) {
    // Taken before the node is moved away; read afterwards, it would make the slide end off
    // screen.
    const Vec2 home = node->getPosition();
    node->setPositionX(kOffScreenX);
    node->runAction(MoveTo::create(kSlideSeconds, home));
}

void GouWu2View::addWuPin(const std::string& category) {
    Node* kuang = display();
    if (!kuang) return;
    // Only the first category chosen slides the shelves in; later choices just switch groups.
    if (!kuang->isVisible()) {
        SoundManager::getInstance()->playAddTool();
        kuang->setVisible(true);
        slideIn(kuang);
        Node* zhuangban = backButton();
        if (zhuangban && DataManager::getInstance()->getIsKuaiJieGouWu()) {
            zhuangban->setVisible(true);
            slideIn(zhuangban);
        }
    }
    // Exactly the groups with this name show, so an unknown category leaves the shelves empty.
    for (Node* group : kuang->getChildren()) group->setVisible(group->getName() == category);
}

// ---- buying -------------------------------------------------------------------------------------

bool GouWu2View::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    const Vec2 at = touch->getLocation();
    if (Node* kuang = display()) {
        // The first hit in child order wins, and the back button is tried only when no item is
        // hit.
        for (Node* group : kuang->getChildren()) {
            for (Node* item : group->getChildren()) {
                if (!getIsClickNode(item, at)) continue;
                setClickNode(item);
                return true;
            }
        }
    }
    Node* zhuangban = backButton();
    if (!getIsClickNode(zhuangban, at)) return false;
    setClickNode(zhuangban);
    return true;
}

void GouWu2View::onTouchEnded(Touch*, Event*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    setClickNode(nullptr);
    // Tested before onItem, which would take the button's parent name for a category.
    if (clicked == backButton()) {
        SoundManager::getInstance()->playClickTool();
        EffectManager::getInstance()->playToFlatToInit(clicked, 1, 1);
        ScreenManager::getInstance()->changeScene(SCENE_LVXINGZHUANGBAN, true);
        return;
    }
    onItem(clicked);
}

void GouWu2View::onItem(Node* item) {
    // Fetched at the tap, so an item bought a moment ago is refused although its node is still on
    // the shelf.
    const GOUMAI_TYPE record = recordOf(item);
    if (!GouMaiManager::canBuy(record)) return;
    GouMaiView* popup = GouMaiView::create();
    if (!popup) return;
    // The purchase may end after the screen has gone (a switch during the popup); the shop stays
    // valid until then.
    RefPtr<GouWu2View> shop(this);
    // Type and index are copied into the callback because the record is a local that is gone by
    // the time the player decides.
    const std::string type = record.type;
    const int index = record.index;
    popup->addJiaGe(record.price, item, [shop, type, index] {
        // The flag has to be set first: addLock reads it back to swap the price tag for the owned
        // mark.
        GouMaiManager::getInstance()->chengeGouMai(type, index);
        shop->addLock();
    });
    // Follows addJiaGe because the card's tag prints the price stored there; called earlier, it
    // would show the initial 0.
    if (auto* piece = dynamic_cast<Sprite*>(item)) popup->addWuPin(piece->getFileName());
    UiLayer::getInstance()->addSUINode(popup);
}
