/*
 * Adds a shop button and a passing notice to the shared dress-up screen. onRun() places the
 * button; onTouchBegan() remembers it as the click node, and onTouchEnded() takes it back from
 * there before it changes the scene. The notice is started from outside, by the list view calling
 * addWeiGouMai() on its parent.
 */
#include "dressup/LvXingZhuangBanView.h"

#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/LvXingZhuangBanToolView.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kNoticeFile = "r_csb/5_meigoumai.csb";
// Language 1 reads the scene file's own text; every other language this one.
constexpr const char* kNoticeText = "Unpurchased. Please go to the store to buy it. ";
constexpr int kNoticeFileLanguage = 1;
// Shared by the fade, the rise and the delay before removal, so the three stay in step when it
// changes.
constexpr double kNoticeSeconds = 1.5;
constexpr float kNoticeRise = 300;
}  // namespace

void LvXingZhuangBanView::onRun() {
    addRoom();
    addEntryOutfit();

    Node* ui = getUINode();
    Node* shop = ui->getChildByName("shangdian");
    if (!shop) return;
    // The world origin is converted into the UI node's space first, so the offset holds wherever
    // that node stands.
    shop->setPosition(ui->convertToNodeSpace(Vec2(0, 0)) + Vec2(kShopX, kShopY));
    EffectManager::getInstance()->playScale(shop, 1, 1);
}

bool LvXingZhuangBanView::onTouchBegan(Touch* touch, Event*) {
    Node* shop = getUINode()->getChildByName("shangdian");
    if (!shop || !getIsClickNode(shop, touch->getLocation())) return false;
    setClickNode(shop);
    return true;
}

void LvXingZhuangBanView::onTouchEnded(Touch*, Event*) {
    Node* shop = getClickNode();
    if (!shop) return;
    // Cleared at once, so another touch end without a newly claimed touch returns early.
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    EffectManager::getInstance()->playToFlatToInit(shop, 1, 1);
    // The shop opens in its quick-shopping form, which leads back here.
    DataManager::getInstance()->setIsKuaiJieGouWu(true);
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
}

void LvXingZhuangBanView::addWeiGouMai() {
    Node* notice = ReaderManager::getNodeFromStudio(kNoticeFile, ALIGN_CENTER, SCALE_SMALL, 680, 1210);
    addChild(notice);
    if (LanguageManager::getInstance()->getCurrentLanguage() != kNoticeFileLanguage) {
        if (auto* text = dynamic_cast<Label*>(notice->findDescendantByName("Text_1"))) text->setString(kNoticeText);
    }
    notice->runAction(
        Spawn::create(FadeTo::create(kNoticeSeconds, 0), MoveBy::create(kNoticeSeconds, Vec2(0, kNoticeRise))));
    // Runs beside the fade and rise, and removes the notice once the same 1.5 s have passed.
    notice->runAction(Sequence::create(DelayTime::create(kNoticeSeconds), RemoveSelf::create()));
}

ZhuangBanToolView* LvXingZhuangBanView::createToolView() const { return LvXingZhuangBanToolView::create(); }

ZhuangBanListView* LvXingZhuangBanView::createListView() const { return LvXingZhuangBanListView::create(); }
