/*
 * Drives the shopkeeper's two-line talk, with one bubble node serving both lines. onRun hides the
 * bubble and shows the first line after a delay; each accepted tap then moves the talk one step,
 * with secondBubble telling which step is next. The bubble's tappable or busy mark guards the
 * animations between the steps, and the last step hands over to the parent GouWuView.
 */
#include "travel/GouWu1View.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "travel/GouWuView.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr double kFirstBubbleDelay = 1.5;
constexpr double kBubbleSeconds = 0.3;

std::string text(const char* id) { return LanguageManager::getInstance()->getInfo(id, "info"); }

void setInfo(Node* bubble, const std::string& line) {
    // A bubble without a Label named "info" is left unchanged.
    if (auto* info = dynamic_cast<Label*>(bubble->getChildByName("info"))) info->setString(line);
}
}  // namespace

void GouWu1View::onRun() {
    addScreenNodes("r_csb/4_1_bj.csb", "r_csb/4_1.csb", ALIGN_CENTER_BOTTOM);

    if (Node* duihua = bubble()) duihua->setVisible(false);
    runAction(Sequence::create(DelayTime::create(kFirstBubbleDelay), CallFunc::create([this] { addFirstBubble(); })));
}

Node* GouWu1View::bubble() const { return getUINode() ? getUINode()->findDescendantByName("duihua") : nullptr; }

void GouWu1View::addFirstBubble() {
    EffectManager::getInstance()->addDuiHua(bubble(), text("duihua4_1"));
}

void GouWu1View::addSecondBubble() {
    Node* duihua = bubble();
    if (!duihua) return;
    // The balance is read when the first line is tapped, not when the screen opens.
    const std::string line =
        text("duihua4_2") + std::to_string(UserManager::getInstance()->getJinBi()) + text("duihua4_3");
    // The text changes at 0.3 s, while the scale is 0 and the swap cannot be seen; the bubble is
    // full size again at 0.6 s.
    duihua->runAction(Sequence::create(ScaleTo::create(kBubbleSeconds, 0),
                                       CallFunc::create([duihua, line] { setInfo(duihua, line); }),
                                       ScaleTo::create(kBubbleSeconds, 1),
                                       CallFunc::create([duihua] {
                                           // Undoes the markBusy of the first tap; without it the
                                           // second line could not be tapped and the shop would
                                           // not open.
                                           markTappable(duihua);
                                           HeadManager::getInstance()->addWaitHead(duihua);
                                       })));
}

bool GouWu1View::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* duihua = bubble();
    if (!duihua || !isTappable(duihua) || !getIsClickNode(duihua, touch->getLocation())) return false;
    setClickNode(duihua);
    return true;
}

void GouWu1View::onTouchEnded(Touch*, Event*) {
    Node* duihua = getClickNode();
    if (!duihua) return;
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    // Blocks taps while the bubble changes, so a quick double tap cannot skip the line with the
    // balance.
    markBusy(duihua);
    if (secondBubble) {
        if (auto* screen = dynamic_cast<GouWuView*>(getParent())) screen->addGouWu2();
        return;
    }
    // Set at the tap, before the new text is in place, so the next accepted tap opens the shop.
    secondBubble = true;
    addSecondBubble();
}
