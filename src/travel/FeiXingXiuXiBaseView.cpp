/*
 * Runs the shared life of a rest-game popup, from loading its scene to leaving its holder. The
 * game's own touch code decides when it is won and calls finish(), whose delayed action leads to
 * close(); the holder then removes the popup and the tray hears which item was done.
 */
#include "travel/FeiXingXiuXiBaseView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "travel/FeiXingXiuXiView.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr double kCloseDelay = 2;
}  // namespace

void FeiXingXiuXiBaseView::onRun() {
    addGrayLayer();
    Node* node =
        ReaderManager::getNodeFromStudio(getSceneFile(), ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(node);
    addChild(node);
    // Comes last because games look up their nodes through ui(), which returns null until
    // setUINode() has run.
    onPrepare();
}

bool FeiXingXiuXiBaseView::onTouchBegan(Touch*, Event*) {
    setClickNode(nullptr);
    return true;
}

Node* FeiXingXiuXiBaseView::ui(const std::string& name) const {
    return getUINode() ? getUINode()->findDescendantByName(name) : nullptr;
}

bool FeiXingXiuXiBaseView::takeTap(Node* target) {
    if (!target || !isTappable(target)) return false;
    markBusy(target);
    return true;
}

void FeiXingXiuXiBaseView::finish(Node* node) {
    if (node) ParManager::getInstance()->addWanChengXiaoParticle(node, true);
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([this] { close(); })));
}

void FeiXingXiuXiBaseView::close() {
    auto* holder = dynamic_cast<BaseView*>(getParent());
    if (!holder) return;
    auto* tray = dynamic_cast<FeiXingXiuXiView*>(holder);
    // Copied now, like the tray pointer, so the callback needs nothing from the popup being
    // removed. With a holder that is not the rest tray the popup still closes, but no item is
    // reported.
    const std::string item = getItemName();
    holder->removeSUINode(this, [tray, item] {
        if (tray) tray->addCaoZuoEnd(item);
    });
}
