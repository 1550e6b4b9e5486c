/*
 * Places the more-games button, gives it a picture for the current language and sends a sparkle
 * round it. Button lookup, picture choice and sparkle are separate methods, so a derived view can
 * load another scene file and reuse them.
 */
#include "platform/MoreGamesView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "platform/SDKManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void MoreGamesView::onRun() {
    Node* ui = ReaderManager::getActionNodeFromStudio("moregames/moregames.csb", ALIGN_RIGHT_BOTTOM, SCALE_SMALL, true,
                                                      kDesignWidth, kPopupDesignHeight);
    // Multiplies the scale the loader already set instead of replacing it: 0.5 becomes 0.6.
    ui->setScale(ui->getScaleX() * 1.2f, ui->getScaleY() * 1.2f);
    setUINode(ui);
    addChild(ui);
    applyLanguagePicture();
    addAction();
}

Node* MoreGamesView::getButton() const {
    return getUINode() ? getUINode()->findDescendantByName("moregames") : nullptr;
}

void MoreGamesView::applyLanguagePicture() {
    auto* button = dynamic_cast<Sprite*>(getButton());
    if (!button) return;
    // Has to run before the first setTexture below, or a language's own picture would be
    // remembered as the scene file's.
    if (_scenePicture.empty()) _scenePicture = button->getFileName();  // first call: as loaded
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    if (language == 1) button->setTexture("moregames/moregame_zhongwen.png");
    else if (language == 2) button->setTexture("moregames/moregame_yingyu.png");
    else if (!_scenePicture.empty() && button->getFileName() != _scenePicture) button->setTexture(_scenePicture);
}

void MoreGamesView::addAction() {
    Node* button = getButton();
    if (!button) return;
    ParticleSystem* sparkle = ParticleSystem::create("moregames/anniu_gen.plist");
    sparkle->setName("moregames/anniu_gen.plist");
    sparkle->setPosition(0, 0);
    // As a child of the button, the sparkle moves in the button's own coordinates and follows it.
    button->addChild(sparkle);
    const Size size = button->getContentSize();
    // For a button of 120 by 80 the path is (120, 0), (120, 80), (0, 80), (0, 0) in four seconds.
    // It ends where it starts, so the repeat shows no jump.
    sparkle->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(1, Vec2(size.width, 0)), MoveTo::create(1, Vec2(size.width, size.height)),
        MoveTo::create(1, Vec2(0, size.height)), MoveTo::create(1, Vec2(0, 0)))));
}

bool MoreGamesView::onTouchBegan(Touch* touch, Event*) {
    Node* button = getButton();
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void MoreGamesView::onTouchEnded(Touch*, Event*) {
    if (getClickNode()) SDKManager::getInstance()->onMore();
}
