/*
 * Leads the player through dressing, a speech bubble, and then the celebration with photo. While
 * dressing, the category panel calls addList() here and the screen passes the request on to its
 * list. addNext() ends that stage, and the tapped bubble's shrink action calls addXiangJi(), which
 * opens the last one. What differs between this screen and its travel twin comes from
 * screenTables() and the two create methods.
 */
#include "dressup/ZhuangBanView.h"

#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanToolView.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "painting/SaveFaceManager.h"
#include "platform/LanguageManager.h"
#include "platform/StepEndView.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr double kBubbleSeconds = 0.3;
constexpr float kCameraScale = 0.65f;
// Opacity 255 makes an element tappable; 254 looks the same but marks it as busy or used.
}  // namespace

// The room has to be added first, because the bubble, the camera and the girl to be dressed come
// from the scene file it loads.
void ZhuangBanView::onRun() {
    addRoom();
    Node* ui = getUINode();
    if (Node* bubble = ui->getChildByName("duihua")) bubble->setVisible(false);
    if (Node* camera = ui->getChildByName("paizhao")) camera->setVisible(false);
    addEntryOutfit();
}

void ZhuangBanView::addRoom() {
    const DressScreen& t = screenTables();
    addScreenNodes(t.background, t.ui, ALIGN_CENTER);

    _toolView = createToolView();
    addChild(_toolView);
    _listView = createListView();
    addChild(_listView);
    if (_listView) _listView->setVisible(false);
}

void ZhuangBanView::addEntryOutfit() {
    const DressScreen& t = screenTables();
    SaveFaceManager* composer = SaveFaceManager::getInstance();
    (composer->*t.face)(this);
    DataManager* data = DataManager::getInstance();
    // The numbers are stored before any dressing: a dress call is given no garment number and
    // takes it from the run state.
    for (const DressReset& reset : t.resets) (data->*reset.set)(reset.value);
    for (DressCall dress : t.dressOrder) (composer->*dress)(this, false);
}

ZhuangBanToolView* ZhuangBanView::createToolView() const { return ZhuangBanToolView::create(); }

ZhuangBanListView* ZhuangBanView::createListView() const { return ZhuangBanListView::create(); }

bool ZhuangBanView::onTouchBegan(Touch* touch, Event*) {
    Node* ui = getUINode();
    Node* bubble = ui->getChildByName("duihua");
    // The bubble answers only once it has grown (opacity 255), and only once.
    if (bubble && getIsClickNode(bubble, touch->getLocation()) && isTappable(bubble)) {
        setClickNode(bubble);
        return true;
    }
    Node* camera = ui->getChildByName("paizhao");
    if (camera && getIsClickNode(camera, touch->getLocation())) {
        setClickNode(camera);
        return true;
    }
    return false;
}

void ZhuangBanView::onTouchEnded(Touch*, Event*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    // Cleared before the handlers run, so the next touch starts without a leftover node.
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    if (clicked->getName() == "duihua") onBubbleTapped(clicked);
    else onPhoto(clicked);
}

void ZhuangBanView::onBubbleTapped(Node* bubble) {
    // Marked before the shrink starts, so a second tap during those 0.3 s is not claimed and the
    // celebration is not started twice.
    markBusy(bubble);
    bubble->runAction(Sequence::create(ScaleTo::create(kBubbleSeconds, 0),
                                       CallFunc::create([this] { addXiangJi(); })));
}

void ZhuangBanView::onPhoto(Node* camera) {
    // The photo shows the girl, not the button that takes it.
    camera->setVisible(false);
    ButtonLayer::getInstance()->onSave(nullptr);
    camera->setVisible(true);
}

void ZhuangBanView::addNext() {
    // The flag is never reset, so it holds for the life of the screen. Within this class the
    // hidden next button returns only in addXiangJi(), after the bubble was tapped.
    if (_nextPressed) {
        ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
        return;
    }
    _nextPressed = true;
    ButtonLayer::getInstance()->setNextVisible(false);
    if (_toolView) _toolView->addExitAction(TOOL_EXIT_RIGHT, true);
    // The press on the next button has already closed an open list (a touch beside it).
    if (_listView) _listView->setVisible(false);

    EffectManager::getInstance()->addDuiHua(getUINode()->getChildByName("duihua"),
                                            LanguageManager::getInstance()->getInfo("duihua2_2", "info"));
}

void ZhuangBanView::addList(int category) {
    if (_listView) _listView->addList(category);
}

void ZhuangBanView::addXiangJi() {
    addChild(StepEndView::create());
    ButtonLayer::getInstance()->setNextVisible(true);
    HeadManager::getInstance()->addWaitHead(ButtonLayer::getInstance()->getNextButton());
    Node* camera = getUINode()->getChildByName("paizhao");
    // A scene without the camera still gets the celebration and the next button, so the player can
    // go on to the map.
    if (!camera) return;
    camera->setVisible(true);
    ParManager::getInstance()->addChuXianParticle(camera);
    EffectManager::getInstance()->playToFlatToInit(camera, kCameraScale, kCameraScale);
}
