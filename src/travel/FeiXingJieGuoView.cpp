/*
 * Shows the rating card of a flight stage and hands control back to the screen when the card is
 * tapped. addJieGuo stores the rated step and fills the card; the tap handlers later turn that
 * stored step into the next one and ask the parent screen to remove the popup first. It must
 * therefore be a child of a StepView, otherwise a tap on the card changes nothing.
 */
#include "travel/FeiXingJieGuoView.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "platform/StepEndView.h"
#include "state/SoundManager.h"
#include "views/ReaderManager.h"
#include "views/HeadManager.h"

using namespace engine;

namespace {
constexpr const char* kUiFile = "r_csb/3_jieguo.csb";
constexpr LANGUAGE_TYPE kChinese = 1;

// The review pictures used in Chinese, by the tag of the review (its number of stars).
constexpr const char* kChineseReviews[] = {"r_ui/ying/r_manyidu_1.png", "r_ui/ying/r_manyidu_3.png",
                                           "r_ui/ying/r_manyidu_5.png"};
}  // namespace

GAME_STEP FeiXingJieGuoView::getNextStep(GAME_STEP step) {
    switch (step) {
        case FEIXING_RESULT1: return FEIXING_TALK2;
        case FEIXING_RESULT2: return FEIXING_TALK4;
        case FEIXING_RESULT3: return FEIXING_TALK5;
        default: return step;
    }
}

void FeiXingJieGuoView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio(kUiFile, ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    if (ui->getChildren().empty()) Log::writef("flight", "%s has no card; any tap closes the result", kUiFile);
    // Other languages keep the pictures that the scene file brings.
    if (LanguageManager::getInstance()->getCurrentLanguage() != kChinese) return;
    Node* reviews = ui->getChildByName("pinglun");
    if (!reviews) return;
    for (Node* review : reviews->getChildren()) {
        const int tag = review->getTag();
        auto* sprite = dynamic_cast<Sprite*>(review);
        // Tags start at 1 and the table at 0, so tag 3 takes entry 2; the range check keeps a
        // stray tag from reading outside the table.
        if (sprite && tag >= 1 && tag <= 3) sprite->setTexture(kChineseReviews[tag - 1]);
    }
}

void FeiXingJieGuoView::addJieGuo(int stars, GAME_STEP step) {
    _resultStep = step;
    Node* ui = getUINode();
    if (Node* starRow = ui->getChildByName("xin")) {
        int k = 0;
        for (Node* star : starRow->getChildren()) {
            // A star's tag is the lowest rating that shows it: a rating of 2 shows the stars
            // tagged 1 and 2 and hides 3.
            star->setVisible(stars >= star->getTag());
            if (!star->isVisible()) continue;
            star->setScale(0);
            star->runAction(Sequence::create(
                DelayTime::create(0.5 + 0.2 * k),
                Spawn::create(ScaleTo::create(0.3, 1),
                              Sequence::create(RotateTo::create(0.15, 180), RotateTo::create(0.15, 360)))));
            // Counting just the shown stars keeps the rhythm free of gaps: they start after 0.5,
            // 0.7 and 0.9 s.
            ++k;
        }
    }
    if (Node* reviews = ui->getChildByName("pinglun"))
        for (Node* review : reviews->getChildren()) review->setVisible(review->getTag() == stars);

    if (stars > 1) {
        SoundManager::getInstance()->playEffect("chenggong.mp3");
        addChild(StepEndView::create());
    } else {
        SoundManager::getInstance()->playEffect("shibai.mp3");
    }
    // The card waits for its tap: the cue points at it after a pause.
    if (!ui->getChildren().empty()) HeadManager::getInstance()->addWaitHead(ui->getChildren().front());
}

bool FeiXingJieGuoView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    const std::vector<Node*>& children = getUINode()->getChildren();
    if (children.empty())
        setClickNode(getUINode());  // without its card the popup closes on any tap
    else if (getIsClickNode(children.front(), touch->getLocation()))
        setClickNode(children.front());
    // The touch is claimed even beside the card, so nothing below reacts; without a click node the
    // release then does nothing.
    return true;
}

void FeiXingJieGuoView::onTouchEnded(Touch*, Event*) {
    if (!getClickNode()) return;
    setClickNode(nullptr);
    auto* screen = dynamic_cast<StepView*>(getParent());
    if (!screen) return;
    const GAME_STEP next = getNextStep(_resultStep);
    HeadManager::getInstance()->removeWaitHead();
    // The step changes in the callback, not here. The lambda copies the screen and the step, so it
    // uses nothing of the popup being removed.
    screen->removeSUINode(this, [screen, next] { screen->changeStep(next); });
}
