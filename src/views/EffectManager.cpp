/*
 * Turns each request into a chain of engine actions, hands it to a node and returns, leaving the
 * engine to play it over the following frames. The curtain and the flash run on window-sized
 * sprites that remove themselves at the end, the tick and the ring become children of the given
 * node, and the other effects animate the node itself. Nothing here ends an endless loop on its
 * own: it runs until the node's actions are stopped. A speech bubble hands over to HeadManager
 * once it has grown.
 */
#include "views/EffectManager.h"

#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "shell/EffectLayer.h"
#include "state/SoundManager.h"
#include "views/BaseView.h"
#include "views/HeadManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kCurtainZOrder = 200;  // above the drag copy (100) and the guide hands (101)

// A sprite on the effect layer that covers the window exactly.
Sprite* addWindowSprite(const char* picture, uint8_t opacity) {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* sprite = Sprite::create(picture);
    EffectLayer::getInstance()->addChild(sprite, kCurtainZOrder);
    sprite->setPosition(win.width / 2, win.height / 2);
    const Size size = sprite->getContentSize();
    // Width and height are stretched separately, so the picture's proportions are not kept: a 100
    // x 200 picture in a 680 x 1000 window gets factors 6.8 and 5. The check avoids dividing by
    // zero for a picture without a size.
    if (size.width > 0 && size.height > 0) sprite->setScale(win.width / size.width, win.height / size.height);
    sprite->setOpacity(opacity);
    return sprite;
}

// Tools come from, and leave to, the nearer edge of the design width.
float sideOf(const Node* node) { return node->getPositionX() >= kDesignWidth / 2 ? kDesignWidth : -kDesignWidth; }
}  // namespace

EffectManager* EffectManager::getInstance() {
    static EffectManager* instance = new EffectManager();
    return instance;
}

// ---- answers to taps ----------------------------------------------------------------------------

void EffectManager::playToFlatToInit(Node* node, float scaleX, float scaleY) {
    if (!node) return;
    // A second press must not leave two scale chains pulling at the same node. This also ends a
    // running pulse or wobble, which is not started again.
    node->stopAllActions();
    node->runAction(Sequence::create(ScaleTo::create(0.1, scaleX * 1.1f, scaleY * 0.7f),
                                     ScaleTo::create(0.1, scaleX * 0.9f, scaleY * 1.1f),
                                     ScaleTo::create(0.1, scaleX, scaleY)));
}

void EffectManager::playScale(Node* node, float scaleX, float scaleY) {
    if (!node) return;
    // Both targets come from the arguments, not from the current scale, so the pulse cannot drift.
    // The first half pass starts from whatever scale the node has.
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5, scaleX * 0.9f, scaleY * 0.9f),
                                                           ScaleTo::create(0.5, scaleX * 1.1f, scaleY * 1.1f))));
}

void EffectManager::playShake(Node* node) {
    if (!node) return;
    // The angles are absolute: the swing is centred on 0° even if the node was turned before.
    node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5, -15), RotateTo::create(0.5, 15))));
}

void EffectManager::playFade(Node* node) {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3, 180), FadeTo::create(0.3, 255))));
}

void EffectManager::playJump(Node* node, int times) {
    if (!node) return;
    // Negative counts also mean for ever, which keeps them away from the unsigned cast below,
    // where -1 would become a huge number of jumps.
    if (times <= 0) {
        node->runAction(RepeatForever::create(JumpBy::create(0.5, Vec2(), 50, 1)));
    } else {
        node->runAction(Repeat::create(JumpBy::create(0.5, Vec2(), 50, 1), unsigned(times)));
    }
}

// ---- appearing and disappearing -----------------------------------------------------------------

void EffectManager::playBySmallToBig(Node* node, float scaleX, float scaleY) {
    if (!node) return;
    node->stopAllActions();
    // ScaleTo starts from the current scale, so the node has to be at 0 before the action runs.
    node->setScale(0);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5, scaleX, scaleY)));
}

void EffectManager::addDuiHua(Node* bubble, const std::string& line) {
    if (!bubble) return;
    bubble->setVisible(true);
    bubble->setScale(0);
    markBusy(bubble);
    // A bubble without a Label child named "info" still pops up, and the line is dropped.
    if (auto* info = dynamic_cast<Label*>(bubble->getChildByName("info"))) info->setString(line);
    bubble->runAction(Sequence::create(ScaleTo::create(0.3, 1), CallFunc::create([bubble] {
                                           // This must come before addWaitHead: the cue checks
                                           // every frame whether the bubble can be tapped and
                                           // would remove itself if it were still marked busy.
                                           markTappable(bubble);
                                           // The bubble moves the story on: point at it if nobody taps it.
                                           HeadManager::getInstance()->addWaitHead(bubble);
                                       })));
}

void EffectManager::playByBigToSmall(Node* node, float scaleX, float scaleY) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(scaleX, scaleY);
    node->runAction(EaseBackIn::create(ScaleTo::create(0.5, 0)));
}

void EffectManager::addToBigUI(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(0);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5, 1)));
}

void EffectManager::removeToBigUI(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // No start scale is set, unlike in playByBigToSmall, so closing a panel that is still popping
    // up shrinks it from the size it has reached.
    node->runAction(EaseBackIn::create(ScaleTo::create(0.5, 0)));
}

void EffectManager::addPinTu(Node* node, float scale) {
    if (!node) return;
    // The two half turns of 0.3 s fill the 0.6 s of the shrinking, so both end together, 1.3 s
    // after the start. With scale 0.5 the node grows to 0.6 and settles at 0.5.
    node->runAction(Sequence::create(
        ScaleTo::create(0.5, scale * 1.2f), DelayTime::create(0.2),
        Spawn::create(ScaleTo::create(0.6, scale), Sequence::create(RotateTo::create(0.3, 180), RotateTo::create(0.3, 360)))));
}

void EffectManager::addDiaoLuo(Node* node, float height) {
    if (!node) return;
    // The resting place is read from the node, so it must already stand there when this is called,
    // not be halfway through a fall.
    const Vec2 home = node->getPosition();
    node->setPosition(home + Vec2(0, height));
    node->runAction(MoveTo::create(0.3, home));
}

// ---- whole-window effects -----------------------------------------------------------------------

void EffectManager::addZhuanChang() {
    Sprite* curtain = addWindowSprite("hei.png", 0);
    // The curtain is fully opaque from 0.5 s to 1.5 s after the call; a change that should stay
    // unseen has to fall in that second.
    curtain->runAction(Sequence::create(FadeTo::create(0.5, 255), DelayTime::create(1), FadeTo::create(0.5, 0),
                                        RemoveSelf::create()));
}

void EffectManager::addPrintScreen() {
    SoundManager::getInstance()->playEffect("printscreen/xiangji.mp3");
    Sprite* flash = addWindowSprite("printscreen/effect.png", 100);
    flash->runAction(Sequence::create(FadeTo::create(0.05, 255), FadeTo::create(0.05, 100), FadeTo::create(0.05, 255),
                                      FadeTo::create(0.05, 100), RemoveSelf::create()));
}

// ---- tools --------------------------------------------------------------------------------------

void EffectManager::addToolEffect(Node* node, bool shake) {
    if (!node) return;
    SoundManager::getInstance()->playEffect("daojuchuxian.mp3");
    node->setVisible(true);
    const Vec2 home = node->getPosition();
    // The side is worked out while the node is still at home: with x = 500 it starts at 1180, with
    // x = 100 at -580.
    node->setPosition(home + Vec2(sideOf(node), 0));
    // The wobble waits for the end of the slide. The lambda keeps a plain pointer to the node
    // whose own action calls it.
    node->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.6, home)), CallFunc::create([node, shake] {
                                         if (shake) EffectManager::getInstance()->playShake(node);
                                     })));
}

void EffectManager::removeToolEffect(Node* node) {
    if (!node) return;
    // The side depends on the position at the time of the call, and the node is left 680 units
    // away from there. Hide comes last so that the slide can be seen.
    node->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(1, Vec2(sideOf(node), 0))), Hide::create()));
}

// ---- decorations --------------------------------------------------------------------------------

void EffectManager::addDuiGou(Node* node, float scale) {
    if (!node) return;
    Sprite* tick = Sprite::create("duigou.png");
    tick->setName("duigou");
    // Anchored at its foot, the tick stays on the node's bottom edge while its height is squashed
    // and stretched.
    tick->setAnchorPoint({0.5f, 0});
    tick->setPosition(node->getContentSize().width / 2, 0);
    tick->setScale(scale);
    node->addChild(tick);
    playToFlatToInit(tick, 1, 1);
}

void EffectManager::addQuan(Node* node) {
    if (!node) return;
    Sprite* ring = Sprite::create("list_yes_3.png");
    ring->setName("guangquan");
    ring->setScale(1.5f);
    const Size size = node->getContentSize();
    ring->setPosition(size.width / 2, size.height / 2);
    node->addChild(ring, -1);
    // At 360° the ring looks the same as at 0°, so the reset is not seen and each 4 s turn begins
    // from the same angle.
    ring->runAction(RepeatForever::create(Sequence::create(RotateTo::create(2, 180), RotateTo::create(2, 360),
                                                           CallFunc::create([ring] { ring->setRotation(0); }))));
}

void EffectManager::addZhaYan(Node* node) {
    if (!node) return;
    // Gives 1.5, 1.6 or 1.7 s, so several pairs of eyes need not blink in step. The loop keeps
    // switching the node's visibility, so a setVisible from elsewhere lasts only until its next
    // Hide or Show.
    const double open = 1.5 + (std::rand() % 3) * 0.1;
    node->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(open), Show::create(), DelayTime::create(0.1))));
}
