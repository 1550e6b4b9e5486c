/*
 * Plays one line of dialogue: the girl walks in, the bubble opens, a tap on it sends her out, and
 * the parent moves to the next step. The step kept by addHua selects both the text and what
 * follows, through one table. addHua has to come after onRun, which loads the layout and hides the
 * girl and the bubble. A missing girl or bubble shortens the path but still leads to the exit.
 */
#include "travel/FeiXingDuiHuaView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "painting/SaveFaceManager.h"
#include "platform/LanguageManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kUiFile = "r_csb/3_ren.csb";
// Used in two ways: as the x position where the girl starts, and as the distance she moves when
// leaving.
constexpr float kOffScreenX = -kDesignWidth;

// One row ties a step to its text and its successor: FEIXING_TALK3 shows "duihua3_3" and leads to
// FEIXING_MEAL. Rows are found by step, so their order does not matter.
struct ChapterLine {
    GAME_STEP step;
    const char* textKey;
    GAME_STEP next;
};

// The seven lines that open the chapters of the flight.
constexpr ChapterLine kLines[] = {
    {FEIXING_TALK1, "duihua3_1", FEIXING_BOARDING}, {FEIXING_TALK2, "duihua3_2", FEIXING_BELTS},
    {FEIXING_TALK3, "duihua3_3", FEIXING_MEAL},     {FEIXING_TALK4, "duihua3_4", FEIXING_REST},
    {FEIXING_TALK5, "duihua3_5", FEIXING_ARRIVAL},  {FEIXING_TALK6, "duihua3_6", FEIXING_LOST_ITEMS},
    {FEIXING_TALK7, "duihua3_7", FEIXING_END},
};

// Null for a step without a line; the two callers turn that into an empty key and an unchanged
// step.
const ChapterLine* lineOf(GAME_STEP step) {
    for (const ChapterLine& line : kLines)
        if (line.step == step) return &line;
    return nullptr;
}
}  // namespace

const char* FeiXingDuiHuaView::getTextKey(GAME_STEP step) {
    const ChapterLine* line = lineOf(step);
    return line ? line->textKey : "";
}

GAME_STEP FeiXingDuiHuaView::getNextStep(GAME_STEP step) {
    const ChapterLine* line = lineOf(step);
    return line ? line->next : step;
}

void FeiXingDuiHuaView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio(kUiFile, ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);

    // The girl wears the face and the clothes chosen on the styling screens.
    SaveFaceManager* faces = SaveFaceManager::getInstance();
    faces->addSaveFace(this);
    faces->addZhuangBanTouFa(this, false);
    faces->addZhuangBanErHuan(this, false);
    faces->addZhuangBanXiangLian(this, false);
    faces->addZhuangBanMaoZi(this, false);
    faces->addZhuangBanShangYi(this, false);
    faces->addZhuangBanXiaYi(this, false);
    faces->addZhuangBanXieZi(this, false);
    faces->addZhuangBanWeiJin(this, false);

    // Hidden until their turn, so neither is seen at its final place before the entrance; addJin
    // shows the girl again.
    if (Node* girl = ui->getChildByName("nv")) girl->setVisible(false);
    if (Node* bubble = ui->getChildByName("duihua")) bubble->setVisible(false);
}

void FeiXingDuiHuaView::addHua(GAME_STEP step) {
    _dialogueStep = step;
    addJin();
}

void FeiXingDuiHuaView::addJin() {
    Node* girl = getUINode()->getChildByName("nv");
    if (!girl) {
        addDuiHua();
        return;
    }
    girl->setVisible(true);
    // The layout position is read before she is moved off screen, as it is the goal of the walk.
    // Only x is changed, so she comes in level.
    const Vec2 home = girl->getPosition();
    girl->setPositionX(kOffScreenX);
    girl->runAction(Sequence::create(MoveTo::create(1.0, home), CallFunc::create([this] { addDuiHua(); })));
}

void FeiXingDuiHuaView::addDuiHua() {
    Node* bubble = getUINode()->getChildByName("duihua");
    if (!bubble) {  // nothing to tap: the flight goes on without the line
        Log::writef("flight", "%s has no \"duihua\"; the line is skipped", kUiFile);
        addZou();
        return;
    }
    EffectManager::getInstance()->addDuiHua(bubble, LanguageManager::getInstance()->getInfo(getTextKey(_dialogueStep), "info"));
}

bool FeiXingDuiHuaView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* bubble = getUINode()->getChildByName("duihua");
    // The bubble is picked only while it is marked tappable, so touches during the entrance or the
    // exit choose nothing, though they are still claimed.
    if (bubble && isTappable(bubble) && getIsClickNode(bubble, touch->getLocation())) setClickNode(bubble);
    return true;
}

void FeiXingDuiHuaView::onTouchEnded(Touch*, Event*) {
    Node* bubble = getClickNode();
    if (!bubble) return;
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    // Marked busy before leaving: a second tap during the 1.3 s exit would otherwise start addZou
    // again and change the step twice.
    markBusy(bubble);
    addZou();
}

void FeiXingDuiHuaView::addZou() {
    Node* ui = getUINode();
    if (Node* bubble = ui->getChildByName("duihua")) bubble->runAction(ScaleTo::create(0.3, 0));
    // The fade waits for the bubble to shrink and then runs beside the walk, so both end 0.3 + 1.0
    // = 1.3 s after the tap.
    if (Node* gray = getChildByName("grayLayer"))
        gray->runAction(Sequence::create(DelayTime::create(0.3), FadeTo::create(1.0, 0)));

    // The parent is looked up before removeFromParent, which clears it. The extra reference is
    // needed because changing the step or leaving the parent may drop the last one while this
    // callback is still using the view.
    auto leave = [this] {
        auto* screen = dynamic_cast<StepView*>(getParent());
        const GAME_STEP next = getNextStep(_dialogueStep);
        retain();  // alive until this callback returns
        if (screen) screen->changeStep(next);
        removeFromParent();
        release();
    };
    Node* girl = ui->getChildByName("nv");
    // Without a girl the UI node carries the sequence and moves by 0, so the step still changes
    // after the same 1.3 s.
    Node* walker = girl ? girl : ui;
    walker->runAction(Sequence::create(DelayTime::create(0.3),
                                       MoveBy::create(1.0, Vec2(girl ? kOffScreenX : 0, 0)),
                                       CallFunc::create(leave)));
}
