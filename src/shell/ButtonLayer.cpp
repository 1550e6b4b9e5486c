/*
 * Builds ten image buttons into two menus and moves them with actions, so the state lives in the
 * nodes: the column counts as open exactly while _setOffBtn is visible. onRun fixes scale and
 * spacing first, then places the menus, and only then folds the column, which needs both. A tap
 * runs a handler that plays the click and passes the work on to ScreenManager, SoundManager or
 * SDKManager. changeScene sets what is visible for the new screen and folds the column, while the
 * two drop methods slide whole menus and leave the buttons' places inside them alone.
 */
#include "shell/ButtonLayer.h"

#include <cmath>

#include "dressup/ZhuangBanView.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/MoreGamesBtnView.h"
#include "platform/PrintScreenView.h"
#include "platform/SDKManager.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// Flying takes 0.3 s and settling 0.1 s, so a button is at rest after 0.4 s. The settings picture
// turns out and back in 2 x 0.15 = 0.3 s.
constexpr double kFlySeconds = 0.3;
constexpr double kSettleSeconds = 0.1;
constexpr double kTurnSeconds = 0.15;
constexpr double kSlideSeconds = 0.3;
constexpr float kSlideDistance = 400;  // design units, times the small scale
// In window pixels: moreGamesTarget adds it without the small scale, unlike kSlideDistance.
constexpr float kMoreGamesGap = 20;

void playClick() { SoundManager::getInstance()->playClickTool(); }
}  // namespace

ButtonLayer* ButtonLayer::getInstance() {
    return singleton<ButtonLayer>([] { return createAndInit<ButtonLayer>(); }, [](ButtonLayer* layer) { layer->onRun(); });
}

// ---- building -----------------------------------------------------------------------------------

MenuItemImage* ButtonLayer::makeButton(const char* file, void (ButtonLayer::*handler)(Ref*)) {
    // The same picture serves all three states of the item. The lambda binds the handler to this
    // layer, since the item passes only the sender.
    MenuItemImage* item = MenuItemImage::create(file, file, file, [this, handler](Ref* sender) { (this->*handler)(sender); });
    item->setScale(_scale);
    return item;
}

void ButtonLayer::onRun() {
    _scale = 0.8f * designSmallScale();
    _setOnBtn = makeButton("mainbtn_set_on.png", &ButtonLayer::onSetOn);
    _setOffBtn = makeButton("mainbtn_set_off.png", &ButtonLayer::onSetOff);
    _homeBtn = makeButton("mainbtn_home.png", &ButtonLayer::onHome);
    // A music button pictures the current state and its handler does the opposite: a tap on the
    // "on" picture calls onMusicOff.
    _musicOnBtn = makeButton("mainbtn_music_on.png", &ButtonLayer::onMusicOff);
    _musicOffBtn = makeButton("mainbtn_music_off.png", &ButtonLayer::onMusicOn);
    _nextBtn = makeButton("mainbtn_next.png", &ButtonLayer::onNext);
    _lastBtn = makeButton("mainbtn_next.png", &ButtonLayer::onLast);
    _lastBtn->setScale(-_scale, _scale);  // the next arrow, mirrored
    _lastBtn->setVisible(false);
    _saveBtn = makeButton("mainbtn_save.png", &ButtonLayer::onSave);
    _commonBtn = makeButton("mainbtn_common.png", &ButtonLayer::onCommon);
    _mapBtn = makeButton("mainbtn_map.png", &ButtonLayer::onMap);

    // The settings picture sets the spacing for the whole column, whatever size the other pictures
    // have. With a 90 x 90 picture and a small scale of 1, _dx and _dy are both (90 + 10) * 0.8 =
    // 80.
    const Size picture = _setOnBtn->getContentSize();
    _dx = (picture.width + _margin) * designSmallScale() * 0.8f;
    _dy = (picture.height + _margin) * designSmallScale() * 0.8f;

    const Director* director = Director::getInstance();
    const Rect safe = director->getSafeAreaRect();
    // The strip above the safe area, with y counted from the bottom. A window 1280 high whose safe
    // area starts at 34 and is 1200 high gives 1280 - 34 - 1200 = 46.
    const float inset = std::floor(director->getWinSize().height - safe.origin.y - safe.size.height);

    addSetMenu();
    addNextMenu(inset);

    const Size win = director->getWinSize();
    // Half the picture plus the margin, both scaled, keeps the button inside the corner. This must
    // be set before onSetOff runs below, because moreGamesTarget measures from it.
    _setHomePosition = Vec2((picture.width / 2 + _margin) * _setOnBtn->getScaleX(),
                            win.height - inset - (picture.height / 2 + _margin) * _setOnBtn->getScaleY());
    _setMenu->setPosition(_setHomePosition);

    _moreGamesBtn = MoreGamesBtnView::create();
    addChild(_moreGamesBtn);

    // The null sender keeps the build silent. The more-games button has to exist by now, since
    // folding also flies it to its place.
    onSetOff(nullptr);
    if (SoundManager::getInstance()->getSoundFlag()) onMusicOn(nullptr);
    else onMusicOff(nullptr);
}

void ButtonLayer::addSetMenu() {
    _setOnBtn->setPosition(0, 0);
    _setOffBtn->setPosition(0, 0);
    _setOffBtn->setVisible(false);  // the column starts folded
    // The two settings buttons come last so that they draw over the column folded underneath them.
    // All positions inside this menu are relative to the settings button at (0, 0).
    _setMenu = Menu::create(_homeBtn, _musicOnBtn, _musicOffBtn, _saveBtn, _commonBtn, _mapBtn, _setOnBtn, _setOffBtn);
    _setMenu->setName("set_menu");
    addChild(_setMenu);
    _setMenu->setPosition(0, 0);
}

void ButtonLayer::addNextMenu(float inset) {
    const Size win = Director::getInstance()->getWinSize();
    const Size picture = _nextBtn->getContentSize();
    _nextBtn->setPosition(win.width - (picture.width / 2 + _margin) * _nextBtn->getScaleX(),
                          win.height - inset - (picture.height / 2 + _margin) * _nextBtn->getScaleY());
    // Copied, not computed: the negative x scale of _lastBtn would turn the same formula into a
    // place beyond the right edge.
    _lastBtn->setPosition(_nextBtn->getPosition());
    for (MenuItemImage* button : {_nextBtn, _lastBtn}) {
        // The pulse multiplies each button's own scale, so the mirrored one keeps its negative x.
        // A scale of 0.8 swings between 0.72 and 0.88, 1.5 s each way.
        const float sx = button->getScaleX(), sy = button->getScaleY();
        button->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.5, sx * 0.9f, sy * 0.9f), ScaleTo::create(1.5, sx * 1.1f, sy * 1.1f))));
    }
    _nextMenu = Menu::create(_nextBtn, _lastBtn);
    _nextMenu->setName("next_menu");
    addChild(_nextMenu);
    // The next button is placed in window coordinates, so its menu has to rest at (0, 0);
    // onDropEndAction returns it there.
    _nextMenu->setPosition(0, 0);
}

// ---- the column -----------------------------------------------------------------------------------

bool ButtonLayer::isUnfolded() const { return _setOffBtn->isVisible(); }

bool ButtonLayer::onTouchBegan() const {
    // A hidden bar (logo and home screens) takes no touch, whatever its column shows.
    return isVisible() && isUnfolded();
}

Vec2 ButtonLayer::moreGamesTarget(int steps) const {
    // The more-games button is a child of the layer, not of the menu, so its target starts from
    // _setHomePosition. With a _dy of 80 and 2 steps it lies 2 * 80 + 20 = 180 below the settings
    // button.
    return Vec2(_setHomePosition.x, _setHomePosition.y - (_dy * static_cast<float>(steps) + kMoreGamesGap));
}

void ButtonLayer::flyOut(Node* button, const Vec2& to, float angle) {
    // Drops a flight still under way, above all the Hide at the end of flyBack, which would
    // otherwise make a reopened button vanish. MoveTo then starts from the current position.
    button->stopAllActions();
    button->runAction(Sequence::create(
        Spawn::create(EaseBackOut::create(MoveTo::create(kFlySeconds, to)), RotateTo::create(kFlySeconds, angle)),
        RotateTo::create(kSettleSeconds, 0)));
}

void ButtonLayer::flyBack(Node* button, const Vec2& to, float angle, bool hide) {
    button->stopAllActions();
    auto* fly = Spawn::create(EaseBackIn::create(MoveTo::create(kFlySeconds, to)), RotateTo::create(kFlySeconds, angle));
    if (hide) button->runAction(Sequence::create(fly, RotateTo::create(kSettleSeconds, 0), Hide::create()));
    else button->runAction(Sequence::create(fly, RotateTo::create(kSettleSeconds, 0)));
}

void ButtonLayer::onSetOn(Ref*) {
    playClick();
    // Both pictures are stopped first, so a Show or Hide left over from a fold cannot fire late
    // and leave the wrong one visible.
    _setOnBtn->stopAllActions();
    _setOffBtn->stopAllActions();
    _setOnBtn->runAction(Sequence::create(RotateTo::create(kTurnSeconds, 60), RotateTo::create(kTurnSeconds, 0), Hide::create()));
    // A fold cut short may have left this picture tilted.
    _setOffBtn->setRotation(0);
    // Appears when the other picture has finished its turn and hides. Until then, 0.3 s after the
    // tap, isUnfolded() still answers false.
    _setOffBtn->runAction(Sequence::create(DelayTime::create(2 * kTurnSeconds), Show::create()));

    const bool sound = SoundManager::getInstance()->getSoundFlag();
    // Folding hid these buttons, so they are shown again before they fly.
    _homeBtn->setVisible(true);
    flyOut(_homeBtn, Vec2(_dx, 0), 60);
    _musicOnBtn->setVisible(sound);
    flyOut(_musicOnBtn, Vec2(0, -_dy), -60);
    _musicOffBtn->setVisible(!sound);
    // The music button that is hidden flies too, so it is already in place when the switch changes
    // which one shows.
    flyOut(_musicOffBtn, Vec2(0, -_dy), -60);
    _saveBtn->setVisible(true);
    flyOut(_saveBtn, Vec2(0, -2 * _dy), -60);
    _commonBtn->setVisible(true);
    flyOut(_commonBtn, Vec2(0, -3 * _dy), -60);
    // Its visibility is left alone here, because changeScene decides it for each screen.
    flyOut(_mapBtn, Vec2(0, -4 * _dy), -60);
    // The common button sits at 3 steps and the map button at 4, so the next free place is 5 with
    // the map button and 4 without it.
    flyOut(_moreGamesBtn, moreGamesTarget(_mapBtn->isVisible() ? 5 : 4), -60);
}

void ButtonLayer::onSetOff(Ref* sender) {
    if (sender) playClick();
    _setOnBtn->stopAllActions();
    _setOffBtn->stopAllActions();
    _setOnBtn->setRotation(0);
    _setOnBtn->runAction(Sequence::create(DelayTime::create(2 * kTurnSeconds), Show::create()));
    _setOffBtn->runAction(Sequence::create(RotateTo::create(kTurnSeconds, 60), RotateTo::create(kTurnSeconds, 0), Hide::create()));

    flyBack(_homeBtn, Vec2(0, 0), 60, true);
    for (MenuItemImage* button : {_musicOnBtn, _musicOffBtn, _saveBtn, _commonBtn}) flyBack(button, Vec2(0, 0), -60, true);
    // The map button stays, right under the settings button.
    flyBack(_mapBtn, Vec2(0, -_dy), -60, false);
    // Folded, a visible map button takes step 1, which leaves step 2; without it step 1 is free.
    flyBack(_moreGamesBtn, moreGamesTarget(_mapBtn->isVisible() ? 2 : 1), -60, false);
}

// ---- buttons --------------------------------------------------------------------------------------

void ButtonLayer::onHome(Ref*) {
    // A null sender folds without a click, so the playClick below is the only one heard. onMap
    // does the same.
    onSetOff(nullptr);
    playClick();
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
}

void ButtonLayer::onMap(Ref*) {
    onSetOff(nullptr);
    playClick();
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
}

void ButtonLayer::onNext(Ref*) {
    playClick();
    ScreenManager* screens = ScreenManager::getInstance();
    switch (screens->getCurrentScene()) {
        case SCENE_HUAZHUANG: screens->changeScene(SCENE_ZHUANGBAN, true); break;
        // The dress-up screen decides itself: its bubble and celebration come before the map.
        case SCENE_ZHUANGBAN:
            // If the main layer holds another kind of view, or none, the cast gives null and the
            // tap only clicks.
            if (auto* dressUp = dynamic_cast<ZhuangBanView*>(MainLayer::getInstance()->getUINode())) dressUp->addNext();
            break;
        case SCENE_LVXINGHUAZHUANG: screens->changeScene(SCENE_LVXINGZHUANGBAN, true); break;
        case SCENE_LVXINGZHUANGBAN: screens->changeScene(SCENE_LVXING, true); break;
        default: screens->changeScene(SCENE_DITU, true); break;
    }
}

void ButtonLayer::onLast(Ref*) { playClick(); }

void ButtonLayer::showMusicButtons() {
    // Exactly one of the two shows, chosen by the sound flag. The handlers therefore change the
    // sound before they call this.
    _musicOnBtn->setVisible(SoundManager::getInstance()->getSoundFlag());
    _musicOffBtn->setVisible(!_musicOnBtn->isVisible());
}

void ButtonLayer::onMusicOff(Ref* sender) {
    // With a null sender, as at build time, only the picture is refreshed and the sound is left as
    // it is.
    if (sender) {
        playClick();
        SoundManager::getInstance()->stopSound();
    }
    showMusicButtons();
    EffectManager::getInstance()->playToFlatToInit(_musicOffBtn, _scale, _scale);
}

void ButtonLayer::onMusicOn(Ref* sender) {
    if (sender) {
        playClick();
        SoundManager::getInstance()->playSound();
    }
    showMusicButtons();
    EffectManager::getInstance()->playToFlatToInit(_musicOnBtn, _scale, _scale);
}

void ButtonLayer::onSave(Ref*) {
    SDKManager::getInstance()->hideBanner();
    addPrintScreenView();
    // The sender is not looked at, so a call from a screen's own camera button clicks as well.
    playClick();
    EffectManager::getInstance()->playToFlatToInit(_saveBtn, _scale, _scale);
}

void ButtonLayer::addPrintScreenView() {
    // On the scene itself, after every layer, so it draws above the bar, the coins and the popups.
    Scene* scene = Director::getInstance()->getRunningScene();
    PrintScreenView* view = PrintScreenView::create();
    if (scene && view) scene->addChild(view);
}

void ButtonLayer::onCommon(Ref*) {
    SDKManager::getInstance()->showCommon();
    playClick();
    EffectManager::getInstance()->playToFlatToInit(_commonBtn, _scale, _scale);
}

// ---- the screen flow --------------------------------------------------------------------------------

void ButtonLayer::changeScene() {
    _lastBtn->setVisible(false);
    const CURRENTSCENE scene = ScreenManager::getInstance()->getCurrentScene();
    const bool shown = scene != SCENE_LOGO && scene != SCENE_HOME;
    setVisible(shown);
    if (Scene* running = Director::getInstance()->getRunningScene()) {
        // The coin counter is a child of the scene, not of this layer, so it needs hiding
        // separately. Its name is given in GameMain::onRun.
        if (Node* counter = running->getChildByName("zhuui_view")) counter->setVisible(shown);
    }
    _nextBtn->setVisible(scene != SCENE_DITU);
    _mapBtn->setVisible(scene != SCENE_DITU);
    // Comes after the map button's visibility is set, because folding reads it to place the
    // more-games button.
    onSetOff(nullptr);
}

void ButtonLayer::setNextVisible(bool show) {
    // changeScene shows the button without sparkle, so a screen gets the sparkle here only if the
    // button was hidden first.
    if (_nextBtn->isVisible() && show) return;
    _nextBtn->setVisible(show);
    if (show) ParManager::getInstance()->addChuXianParticle(_nextBtn);
}

void ButtonLayer::onDropStartAction() {
    const float away = kSlideDistance * designSmallScale();
    // Only the menus' own slides stop; the buttons inside keep their flights and the pulse. The
    // targets are fixed places, not offsets from the current one, so repeated calls do not drift.
    // At a small scale of 1 the next menu goes to x = 400.
    _setMenu->stopAllActions();
    _nextMenu->stopAllActions();
    _moreGamesBtn->stopAllActions();
    _setMenu->runAction(MoveTo::create(kSlideSeconds, Vec2(_setHomePosition.x - away, _setHomePosition.y)));
    _nextMenu->runAction(MoveTo::create(kSlideSeconds, Vec2(away, 0)));
    _moreGamesBtn->runAction(
        MoveTo::create(kSlideSeconds, Vec2(_setHomePosition.x - away, _moreGamesBtn->getPositionY())));
}

void ButtonLayer::onDropEndAction() {
    _setMenu->stopAllActions();
    _nextMenu->stopAllActions();
    _moreGamesBtn->stopAllActions();
    _setMenu->runAction(MoveTo::create(kSlideSeconds, _setHomePosition));
    _nextMenu->runAction(MoveTo::create(kSlideSeconds, Vec2(0, 0)));
    _moreGamesBtn->runAction(MoveTo::create(kSlideSeconds, Vec2(_setHomePosition.x, _moreGamesBtn->getPositionY())));
}

// ---- touches ------------------------------------------------------------------------------------------

void ButtonLayer::onEnter() {
    Layer::onEnter();
    // onExit removes the listener, so each entry makes a new one and only one is registered at a
    // time.
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // Claims exactly while the column is open; the menus, being children, see the touch first.
    _touchListener->onTouchBegan = [this](Touch*, Event*) { return onTouchBegan(); };
    // Folds wherever the finger lifts, and silently because the sender is null.
    _touchListener->onTouchEnded = [this](Touch*, Event*) { onSetOff(nullptr); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void ButtonLayer::onExit() {
    if (_touchListener) Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    _touchListener = nullptr;
    Layer::onExit();
}
