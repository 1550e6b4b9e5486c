/*
 * Runs the makeup screen from entry to the moment its tools arrive. onRun builds everything with
 * the panel, list, bubble and next button hidden, applies the entry items and schedules the
 * bubble. The touch pair then handles the tap on the bubble, which brings in the panel and the
 * next button. After that the panel asks for lists through addList.
 */
#include "makeup/HuaZhuangView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "makeup/HuaZhuangListView.h"
#include "makeup/HuaZhuangToolView.h"
#include "painting/SaveFaceManager.h"
#include "platform/LanguageManager.h"
#include "shell/ButtonLayer.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// Counted from onRun; with the bubble's 0.3 s of growth, the first tap can land about 1.8 s after
// entry.
constexpr double kBubbleDelay = 1.5;
constexpr double kBubbleSeconds = 0.3;
}  // namespace

void HuaZhuangView::onRun() {
    const HuaZhuangTables& t = tables();
    Node* ui = addScreenNodes(t.files.background, t.files.ui, ALIGN_CENTER_BOTTOM);

    _toolView = createToolView();
    addChild(_toolView);
    _toolView->setVisible(false);
    _listView = createListView();
    addChild(_listView);
    _listView->setVisible(false);

    ButtonLayer::getInstance()->setNextVisible(false);
    if (Node* bubble = ui->getChildByName("duihua")) bubble->setVisible(false);

    // Every entry stores the screen's entry items first, then puts them on her.
    DataManager* data = DataManager::getInstance();
    // Two passes, because the composer dresses her from the run state: each apply call must find
    // every entry value stored, not one left from an earlier visit.
    for (const MakeupEntryItem& item : t.entry) (data->*item.set)(item.value);
    SaveFaceManager* composer = SaveFaceManager::getInstance();
    for (const MakeupEntryItem& item : t.entry) (composer->*item.apply)(this, false);

    runAction(Sequence::create(DelayTime::create(kBubbleDelay), CallFunc::create([this] { addDuiHua(); })));
}

void HuaZhuangView::addDuiHua() {
    EffectManager::getInstance()->addDuiHua(getUINode()->getChildByName("duihua"),
                                            LanguageManager::getInstance()->getInfo(tables().files.bubbleText, "info"));
}

bool HuaZhuangView::onTouchBegan(Touch* touch, Event*) {
    Node* bubble = getUINode()->getChildByName("duihua");
    if (!getIsClickNode(bubble, touch->getLocation()) || !isTappable(bubble)) return false;
    setClickNode(bubble);
    return true;
}

void HuaZhuangView::onTouchEnded(Touch*, Event*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    SoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getName() != "duihua") return;
    // Must happen on the tap itself: the bubble is still on screen while it shrinks, and the busy
    // mark makes isTappable refuse a second tap that would bring the panel in again.
    markBusy(clicked);
    clicked->runAction(ScaleTo::create(kBubbleSeconds, 0.0f));
    _toolView->addComeAction(TOOL_COME_DOWN, true);
    _toolView->initPage(false);
    ButtonLayer::getInstance()->setNextVisible(true);
}

void HuaZhuangView::addList(int kind) { _listView->addList(kind); }

HuaZhuangToolView* HuaZhuangView::createToolView() const { return HuaZhuangToolView::create(); }

HuaZhuangListView* HuaZhuangView::createListView() const { return HuaZhuangListView::create(); }
