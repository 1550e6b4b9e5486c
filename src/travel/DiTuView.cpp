/*
 * Turns a tap on a map stop into a change of screen. The touch handlers pick a node and confirm
 * it, a marker is exchanged for its button, and onSeleteScene records the choice, moves the flag,
 * stops the pulses, zooms and starts the timed switch. The tag links button, marker, flag and
 * target screen, so the tags in the layout must agree with the screen table. The UI node has to be
 * loaded before the pulse and the flag are set up, as both look for their nodes in it.
 */
#include "travel/DiTuView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "travel/DiTuManager.h"
#include "views/EffectManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kBackgroundFile = "r_csb/ditu_bj.csb";
constexpr const char* kUiFile = "r_csb/ditu.csb";
constexpr const char* kStopParticle = "particle/guanka/particle_guanka.plist";
constexpr float kZoom = 1.2f;
constexpr double kZoomSeconds = 0.5;
constexpr double kParticleDelay = 0.5;
constexpr double kSwitchAfterParticle = 1;

// The screen each stop opens, indexed by its tag; a tag without a stage opens nothing.
constexpr CURRENTSCENE kScreenOfStop[] = {SCENE_NONE, SCENE_XINGLI, SCENE_HUAZHUANG, SCENE_FEIXING, SCENE_GOUWU,
                                          SCENE_LVXINGHUAZHUANG};

// The table has six entries, so tags 1 to 5 are looked up; 0, negative tags and 6 or more give
// SCENE_NONE without reading outside it. A new stop needs its entry at the index equal to its tag.
CURRENTSCENE sceneOfStop(int tag) {
    constexpr int kStops = static_cast<int>(sizeof(kScreenOfStop) / sizeof(kScreenOfStop[0]));
    return tag > 0 && tag < kStops ? kScreenOfStop[tag] : SCENE_NONE;
}

bool isStop(const Node* node) { return node->getName() == "step"; }
bool isMarker(const Node* node) { return node->getName() == "level"; }

// The first direct child of `parent` with that name and tag, or null.
Node* childNamed(Node* parent, const char* name, int tag) {
    // Name and tag are both compared because a button and its marker share the same tag.
    for (Node* child : parent->getChildren())
        if (child->getName() == name && child->getTag() == tag) return child;
    return nullptr;
}

// Sets the anchor of a design-sized node on the point and keeps the point where it is on screen,
// then grows the node around it.
void zoomAround(Node* node, const Vec2& worldPoint, const Vec2& positionInParent) {
    // The local point is taken before the anchor changes, since the anchor affects the conversion.
    // Anchors are fractions of the size: a point a quarter of the way across the design width
    // gives x = 0.25.
    const Vec2 local = node->convertToNodeSpace(worldPoint);
    node->setAnchorPoint(Vec2(local.x / kDesignWidth, local.y / kDesignHeight));
    node->setPosition(positionInParent);
    // ScaleTo takes a final scale, not a factor, so the present one is multiplied in: a node at
    // 0.8 grows to 0.96.
    node->runAction(ScaleTo::create(kZoomSeconds, node->getScaleX() * kZoom, node->getScaleY() * kZoom));
}
}  // namespace

void DiTuView::onRun() {
    addAnimatedScreenNodes(kBackgroundFile, kUiFile, ALIGN_CENTER, true);

    addAction();
    addCurrentMap();
}

void DiTuView::addAction() {
    for (Node* child : getUINode()->getChildren()) {
        if (!isStop(child)) continue;
        const int t = child->getTag();
        // The two waits add up to the same total for each tag, which keeps the stops in step over
        // repeated cycles. Tag 3 waits 4.1 s, pulses for 0.8 s and waits 6 s, 10.9 s in all. A tag
        // above 6 would make the last wait negative.
        Action* pulse = RepeatForever::create(Sequence::create(
            DelayTime::create((t - 1) * 2 + 0.1), ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.3, 1.0f),
            DelayTime::create((6 - t) * 2)));
        pulse->setTag(kPulseTag);
        child->runAction(pulse);
    }
}

void DiTuView::addCurrentMap() {
    Node* ui = getUINode();
    Node* flag = ui->getChildByName("flag");
    Node* marker = childNamed(ui, "level", DiTuManager::getInstance()->getCurrentMap());
    if (!flag || !marker) return;
    flag->setPosition(marker->getPosition());
    // This method runs again when a stop is chosen; without the stop a second wobble would be
    // added to the first.
    flag->stopAllActions();
    flag->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1, 1.1f, 0.7f),
                                                           ScaleTo::create(0.1, 0.9f, 1.1f),
                                                           ScaleTo::create(0.1, 1.0f), DelayTime::create(3))));
}

bool DiTuView::onTouchBegan(Touch* touch, Event*) {
    const std::vector<Node*>& children = getUINode()->getChildren();
    // Children are tried from last to first, so where two overlap the later one in the list gets
    // the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = *it;
        if ((isStop(child) || isMarker(child)) && getIsClickNode(child, touch->getLocation())) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void DiTuView::onTouchEnded(Touch* touch, Event*) {
    Node* clicked = getClickNode();
    // Lifting the finger outside the node chooses nothing and leaves the map listening for another
    // try.
    if (!clicked || !getIsClickNode(clicked, touch->getLocation())) return;
    clearEvent(true);  // one stop per visit
    SoundManager::getInstance()->playEffect("r_3/qifei.mp3");
    EffectManager::getInstance()->playToFlatToInit(clicked, 1, 1);
    // The squash plays on the node that was touched, but the choice continues with the button: a
    // tap on "level" 3 goes on as "step" 3.
    Node* stop = clicked;
    if (isMarker(clicked)) {
        if (Node* button = childNamed(getUINode(), "step", clicked->getTag())) stop = button;
    }
    onSeleteScene(stop);
}

void DiTuView::onSeleteScene(Node* stop) {
    // Recorded first because addCurrentMap reads the tag back to place the flag.
    DiTuManager::getInstance()->setCurrentMap(stop->getTag());
    addCurrentMap();
    for (Node* child : getUINode()->getChildren()) {
        if (!isStop(child)) continue;
        // Stopping a pulse leaves the button at whatever scale it had reached, so the scale is put
        // back to 1.
        child->stopActionByTag(kPulseTag);
        child->setScale(1);
    }

    // One world point, taken before either plane is changed, serves both zooms, so the interface
    // and the background grow around the same spot and stay aligned.
    const Vec2 worldPoint = stop->getParent()->convertToWorldSpace(stop->getPosition());
    zoomAround(getUINode(), worldPoint, convertToNodeSpace(worldPoint));
    zoomAround(getUIBgNode(), worldPoint, convertToNodeSpace(worldPoint));

    const CURRENTSCENE target = isStop(stop) ? sceneOfStop(stop->getTag()) : SCENE_NONE;
    // The delays run one after the other: sparkles at 0.5 s, then the switch 1 s after them. The
    // target is captured by value, so the last callback does not need the view.
    stop->runAction(Sequence::create(
        DelayTime::create(kParticleDelay),
        CallFunc::create([stop] { ParManager::getInstance()->addParticle(kStopParticle, stop); }),
        DelayTime::create(kSwitchAfterParticle), CallFunc::create([target] {
            if (target != SCENE_NONE) ScreenManager::getInstance()->changeScene(target, true);
        })));
}
