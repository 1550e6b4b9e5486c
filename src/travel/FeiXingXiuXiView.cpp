/*
 * Handles dragging rest items from the tray onto passengers' wishes. A touch on a slot starts the
 * drag, and each move compares the item's name with the wishes under its centre. A match either
 * goes straight to the screen through addXiuXi or, while the item's game is unplayed, opens that
 * game and parks the bubble in pendingWish. addCaoZuoEnd later picks the bubble up again, so the
 * two methods must agree on that field and on the done flags.
 */
#include "travel/FeiXingXiuXiView.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "travel/FeiXingView.h"
#include "travel/FeiXingXiuXiErJiView.h"
#include "travel/FeiXingXiuXiTanZiView.h"
#include "travel/FeiXingXiuXiUZhenView.h"
#include "travel/FeiXingXiuXiYanZhaoView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// The pictures a slot shows once its game has filled it.
constexpr const char* kFilledMask = "r_3/jicang/r_gongjuleibie_1.png";
constexpr const char* kFilledPillow = "r_3/jicang/r_gongjuleibie_4.png";
// After the tray's slide-in (its frames are full of damage), before a game can be opened.
constexpr float kWarmDelay = 0.6f;
}  // namespace

void FeiXingXiuXiView::onRun() {
    Node* node = ReaderManager::getNodeFromStudio(kSceneFile, ALIGN_CENTER_BOTTOM, SCALE_SMALL, kDesignWidth,
                                                  kDesignHeight);
    setUINode(node);
    addChild(node);
    // The four games a wish opens, decoded while the tray slides in and the first wishes come.
    ReaderManager::warmPictures(this,
                                {FeiXingXiuXiErJiView::kSceneFile, FeiXingXiuXiYanZhaoView::kSceneFile,
                                 FeiXingXiuXiTanZiView::kSceneFile, FeiXingXiuXiUZhenView::kSceneFile},
                                kWarmDelay);
}

// Gives the flag itself so that isDone can read it and addCaoZuoEnd can set it; an unknown name
// gives null, which counts as not done and is skipped when setting.
bool* FeiXingXiuXiView::doneFlag(const std::string& name) {
    if (name == "maotan") return &maotanDone;
    if (name == "yanzhao") return &yanzhaoDone;
    if (name == "erji") return &erjiDone;
    if (name == "uzhen") return &uzhenDone;
    return nullptr;
}

bool FeiXingXiuXiView::isDone(const std::string& name) const {
    // The cast only reaches the shared lookup; nothing is written through the pointer here.
    const bool* done = const_cast<FeiXingXiuXiView*>(this)->doneFlag(name);
    return done && *done;
}

bool FeiXingXiuXiView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    setDropNode(nullptr);
    Node* slot = slotUnder(getUINode()->getChildByName("tool"), touch);
    if (!slot) return false;
    beginItemDrag(touch, slot->getChildren().front());
    return true;
}

bool FeiXingXiuXiView::openGame(const std::string& name, Node* bubble) {
    // False here, or for a name without a game below, makes onTouchMoved fulfil the wish at once
    // instead of waiting for a popup.
    if (isDone(name)) return false;
    BaseView* game = nullptr;
    if (name == "maotan") game = FeiXingXiuXiTanZiView::create();
    else if (name == "yanzhao") game = FeiXingXiuXiYanZhaoView::create();
    else if (name == "erji") game = FeiXingXiuXiErJiView::create();
    else if (name == "uzhen") game = FeiXingXiuXiUZhenView::create();
    if (!game) return false;
    addSUINode(game);
    pendingWish = bubble;
    return true;
}

void FeiXingXiuXiView::onTouchMoved(Touch* touch, Event*) {
    Vec2 centre;
    if (!dragCentre(touch, centre)) return;
    // The dragged picture carries no reliable item name of its own; the slot that holds it does.
    const std::string item = getDropNode()->getParent() ? getDropNode()->getParent()->getName() : "";
    bool opened = false;
    forEachWishUnder(centre, [&](Node* bubble, Node* wish) {
        if (wish->getName() != item) return true;
        // Hiding the copy also tells onTouchEnded that this drag met a wish.
        getDropingView()->setVisible(false);
        markFulfilled(wish);
        if (openGame(item, bubble)) {
            opened = true;
            // The bubble now waits in pendingWish, so addXiuXi is left to addCaoZuoEnd.
            return false;
        }
        if (FeiXingView* screen = getScreen()) screen->addXiuXi(bubble);
        return true;
    });
    if (!opened) onDropMove(touch);
}

void FeiXingXiuXiView::onTouchEnded(Touch* touch, Event*) {
    if (!getDropNode()) return;
    if (getDropingView() && !getDropingView()->isVisible()) {
        if (FeiXingView* screen = getScreen()) screen->addXiuXiEnd();
    }
    onDropEnd(touch);
}

void FeiXingXiuXiView::addCaoZuoEnd(const std::string& name) {
    if (bool* done = doneFlag(name)) *done = true;
    if (name == "yanzhao" || name == "uzhen") {
        Node* tool = getUINode()->getChildByName("tool");
        Node* slot = tool ? tool->getChildByName(name) : nullptr;
        if (slot && slot->getChildrenCount() > 0) {
            // Read before removeAllChildren drops the old picture, so the filled one takes the
            // same place.
            const Vec2 position = slot->getChildren().front()->getPosition();
            slot->removeAllChildren();
            Sprite* filled = Sprite::create(name == "yanzhao" ? kFilledMask : kFilledPillow);
            filled->setName(name);
            filled->setPosition(position);
            slot->addChild(filled);
        }
    }
    Node* bubble = pendingWish;
    // Cleared before the screen is called, so this bubble is handed over once and the next game
    // starts with none pending.
    pendingWish = nullptr;
    if (FeiXingView* screen = getScreen()) {
        if (bubble) screen->addXiuXi(bubble);
        screen->addXiuXiEnd();
    }
}
