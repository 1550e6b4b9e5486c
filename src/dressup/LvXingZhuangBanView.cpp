/*
 * Sets up the travel dress-up screen on entry and runs its shop button, both as the way into the
 * shop and as the marker shown when a category lists nothing. The button is looked up by name
 * whenever a step needs it, and that step is skipped when it is absent. addWeiGouMai floats a
 * notice and then starts the empty-list state, whose only flag is a TouchWatcher child named
 * kEmptyState. The next touch makes that watcher call removeEmptyListState, which brings back the
 * ordinary pulse and removes the watcher.
 */
#include "dressup/LvXingZhuangBanView.h"

#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/LvXingZhuangBanToolView.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kNoticeFile = "r_csb/5_meigoumai.csb";
// Language 1 reads the scene file's own text; every other language this one.
constexpr const char* kNoticeText = "Unpurchased. Please go to the store to buy it. ";
constexpr int kNoticeFileLanguage = 1;
constexpr double kNoticeSeconds = 1.5;
constexpr float kNoticeRise = 300;
constexpr const char* kEmptyState = "kong_zhuangtai";
constexpr int kAheadOfEverything = -1000;  // before the photo view (-100): it only watches
constexpr float kEmptyPulse = 1.3f;

// Notices the next touch anywhere, claims none of them, and then calls `then` (on the next frame:
// not from inside the dispatch of the touch).
class TouchWatcher : public Node {
public:
    static TouchWatcher* create(std::function<void()> then) {
        auto* watcher = createAndInit<TouchWatcher>();
        watcher->_then = std::move(then);
        return watcher;
    }
    const char* getTypeName() const override { return "TouchWatcher"; }

    void onEnter() override {
        Node::onEnter();
        _listener = EventListenerTouchOneByOne::create();
        _listener->onTouchBegan = [this](Touch*, Event*) {
            // The listener stays registered until onExit, so without this flag a second touch
            // arriving before the scheduled call has run would queue `_then` again.
            if (!_seen) {
                _seen = true;
                runAction(CallFunc::create(_then));
            }
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener.get(),
                                                                                        kAheadOfEverything);
    }
    // The listener's lambda holds a bare `this`, so it has to leave the dispatcher before the node
    // can be destroyed.
    void onExit() override {
        if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
        Node::onExit();
    }

private:
    RefPtr<EventListenerTouchOneByOne> _listener;
    std::function<void()> _then;
    bool _seen = false;
};
}  // namespace

void LvXingZhuangBanView::onRun() {
    addRoom();
    addEntryOutfit();

    Node* ui = getUINode();
    Node* shop = ui->getChildByName("shangdian");
    if (!shop) return;
    // The window's corner is converted to the UI node's units first and the offset added in those
    // units. If the corner converts to (-20, 0), the button lands at (45.5, 121).
    shop->setPosition(ui->convertToNodeSpace(Vec2(0, 0)) + Vec2(kShopX, kShopY));
    EffectManager::getInstance()->playScale(shop, 1, 1);
}

bool LvXingZhuangBanView::onTouchBegan(Touch* touch, Event*) {
    Node* shop = getUINode()->getChildByName("shangdian");
    if (!shop || !getIsClickNode(shop, touch->getLocation())) return false;
    // Remembers the pressed button for onTouchEnded, which acts on this node and does not test
    // where the finger was lifted.
    setClickNode(shop);
    return true;
}

void LvXingZhuangBanView::onTouchEnded(Touch*, Event*) {
    Node* shop = getClickNode();
    if (!shop) return;
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    EffectManager::getInstance()->playToFlatToInit(shop, 1, 1);
    // The shop opens in its quick-shopping form, which leads back here.
    DataManager::getInstance()->setIsKuaiJieGouWu(true);
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
}

void LvXingZhuangBanView::addWeiGouMai() {
    Node* notice =
        ReaderManager::getNodeFromStudio(kNoticeFile, ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    addChild(notice);
    if (LanguageManager::getInstance()->getCurrentLanguage() != kNoticeFileLanguage) {
        // Without a Label named "Text_1" the notice keeps the text of its scene file.
        if (auto* text = dynamic_cast<Label*>(notice->findDescendantByName("Text_1"))) text->setString(kNoticeText);
    }
    notice->runAction(
        Spawn::create(FadeTo::create(kNoticeSeconds, 0), MoveBy::create(kNoticeSeconds, Vec2(0, kNoticeRise))));
    // Runs beside the fade and has the same length, so the notice is removed once it has faded
    // out. Each call adds its own notice, so two can overlap, while the empty-list state exists
    // only once.
    notice->runAction(Sequence::create(DelayTime::create(kNoticeSeconds), RemoveSelf::create()));
    addEmptyListState();
}

void LvXingZhuangBanView::addEmptyListState() {
    Node* shop = getUINode()->getChildByName("shangdian");
    // The watcher's presence means the state is already on; a second call must not add another
    // ring or watcher.
    if (!shop || getChildByName(kEmptyState)) return;
    // The notice is gone in 1.5 s; the way to fill the empty list stays marked until the player
    // does something: the shop bag pulses big inside a glowing ring.
    shop->stopAllActions();
    // The stopped pulse may have left the button at an in-between size, so the new one starts
    // again from 1.
    shop->setScale(1);
    shop->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3, kEmptyPulse), ScaleTo::create(0.3, 1.0f))));
    HeadManager::getInstance()->addParticleGuideHead(shop, 0.9f);
    TouchWatcher* watcher = TouchWatcher::create([this] { removeEmptyListState(); });
    watcher->setName(kEmptyState);
    addChild(watcher);
}

// Leaves the button as onRun set it up, at scale 1 with the ordinary pulse. When the state is not
// on it returns early, so a running pulse is not restarted.
void LvXingZhuangBanView::removeEmptyListState() {
    Node* shop = getUINode()->getChildByName("shangdian");
    if (!shop || !getChildByName(kEmptyState)) return;
    shop->stopAllActions();
    shop->setScale(1);
    EffectManager::getInstance()->playScale(shop, 1, 1);
    HeadManager::getInstance()->removeGuideHead(shop);
    // Comes last because the call normally arrives from the watcher's own action: this takes away
    // that node, its listener and the flag tested above, and nothing after it needs them.
    removeChildByName(kEmptyState);
}

// This factory and the next supply the travel panel and list, whose screenTables() both return the
// travel tables, so the three views agree on the categories.
ZhuangBanToolView* LvXingZhuangBanView::createToolView() const { return LvXingZhuangBanToolView::create(); }

ZhuangBanListView* LvXingZhuangBanView::createListView() const { return LvXingZhuangBanListView::create(); }
