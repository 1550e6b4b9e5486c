#include "views/DropView.h"

#include <cassert>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "views/HeadManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kDropZOrder = 100;
constexpr int kCopyLevels = 4;  // children, grandchildren, great- and great-great-grandchildren
constexpr double kGrowSeconds = 0.5;
constexpr double kReturnSeconds = 0.3;

Vec2 worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void setVisibleWithShadow(const BaseView* view, Node* node, bool visible) {
    node->setVisible(visible);
    if (Node* shadow = view->getYingZi(node)) shadow->setVisible(visible);
}
}  // namespace

DropView::~DropView() {
    // A view destroyed in the middle of a drag takes its copy along, or the effect layer's guard
    // would swallow every touch until the next screen switch. (A returning copy keeps the view alive.)
    if (_dragging && _dropingView) _dropingView->removeFromParent();
    removeStreak();
}

Node* DropView::addReaderDropView(Node* node) {
    Node* copy = nullptr;
    if (auto* rt = dynamic_cast<RenderTexture*>(node)) {
        // The render texture's picture as it is now; the texture lives as long as the sprite.
        Image* image = rt->newImage();
        Sprite* sprite = Sprite::createWithTexture(image ? Texture2D::createWithImage(image) : nullptr);
        sprite->setAnchorPoint(rt->getSprite()->getAnchorPoint());
        copy = sprite;
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Sprite* same = Sprite::createWithTexture(sprite->getTexture());
        same->setAnchorPoint(sprite->getAnchorPoint());
        copy = same;
    } else {
        copy = Node::create();
        copy->setAnchorPoint(node->getAnchorPoint());
        copy->setContentSize(node->getContentSize());
    }
    copy->setName(node->getName());
    copy->setVisible(node->isVisible());
    copy->setOpacity(node->getOpacity());
    copy->setScaleX(node->getScaleX());
    copy->setScaleY(node->getScaleY());
    copy->setPosition(node->getPosition());
    return copy;
}

float DropView::layerFitScale(const Node* node) {
    const Node* layer = node;
    while (layer->getParent() && layer->getParent()->getParent()) layer = layer->getParent();
    if (!layer->getParent()) return 1.0f;  // not on a stage: nothing shrinks it
    const float effect = ScreenManager::getScreenNodeScaleX(EffectLayer::getInstance());
    return effect > 0 ? ScreenManager::getScreenNodeScaleX(layer) / effect : 1.0f;
}

void DropView::copyChildren(Node* from, Node* to, int level) {
    // A render texture's picture already shows its children.
    if (level > kCopyLevels || dynamic_cast<RenderTexture*>(from)) return;
    for (Node* child : from->getChildren()) {
        Node* copy = addReaderDropView(child);
        to->addChild(copy);
        copyChildren(child, copy, level + 1);
    }
}

void DropView::removeStreak() {
    if (_streak) _streak->removeFromParent();
    _streak = nullptr;
}

void DropView::onDropBegin(Touch* touch, const std::string& fileName, bool keepVisible, float rotation,
                           float scaleFactor, bool withStreak) {
    assert(_dropNode && "DropView::onDropBegin: call setDropNode(node) first; the copy is made from it and returns to it");
    if (!_dropNode) return;
    HeadManager::getInstance()->setMoveHeadVisible(false);
    ButtonLayer::getInstance()->onDropStartAction();
    SoundManager::getInstance()->playEffect("drop_music.mp3");

    Sprite* copy = nullptr;
    if (!fileName.empty()) {
        copy = Sprite::create(fileName);
    } else {
        auto* sprite = dynamic_cast<Sprite*>(_dropNode);
        copy = sprite ? Sprite::createWithTexture(sprite->getTexture()) : Sprite::create();
        copy->setContentSize(_dropNode->getContentSize());
        copy->setScale(_dropNode->getScaleX());
        copyChildren(_dropNode, copy, 1);
    }

    EffectLayer* layer = EffectLayer::getInstance();
    layer->addChild(copy, kDropZOrder);
    copy->setAnchorPoint({0.8f, 0.2f});
    copy->setName("drop_view");
    copy->setPosition(layer->convertToNodeSpace(touch->getLocation()));

    // The copy is the size of the design on the window; over a banner the screen and popup layers
    // are shrunk to fit above it while the effect layer is not, so the copy shrinks with them.
    const float fit = layerFitScale(_dropNode);
    copy->setScale(copy->getScaleX() * designSmallScale() * fit, copy->getScaleY() * designSmallScale() * fit);
    const float s = copy->getScaleX();
    copy->setScale(s * 0.8f);
    copy->setRotation(rotation + 30);
    copy->runAction(Spawn::create(EaseBackOut::create(ScaleTo::create(kGrowSeconds, s * scaleFactor)),
                                  RotateTo::create(kGrowSeconds, rotation)));

    _dropNode->setVisible(keepVisible);
    if (!keepVisible) {
        if (Node* shadow = getYingZi(_dropNode)) shadow->setVisible(false);
    }

    removeStreak();
    if (withStreak) {
        _streak = MotionStreak::create(1, 1, designSmallScale() * 10, Color3B(255, 255, 255), "streak.png");
        _streak->setPosition(copy->getPosition());
        layer->addChild(_streak);
    }

    _dropingView = copy;
    ++_dragSerial;
    _dragging = true;
}

void DropView::onDropMove(Touch* touch) {
    if (!_dropingView) return;
    Node* parent = _dropingView->getParent();
    const Vec2 at = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    _dropingView->setPosition(at);
    if (_streak) _streak->setPosition(at);
}

void DropView::onDropEnd(Touch*, uint8_t returnOpacity) {
    // Only a running drag ends; a second release or one without a drag does nothing.
    if (!_dragging || !_dropingView) return;
    assert(_dropNode && "DropView::onDropEnd: the drop node was cleared during the drag; keep it set until the end");
    _dragging = false;
    HeadManager::getInstance()->setMoveHeadVisible(true);
    ButtonLayer::getInstance()->onDropEndAction();

    Sprite* copy = _dropingView.get();
    Node* parent = copy->getParent();
    if (!parent) {
        // A screen switch cleared the effect layer during the drag: nothing is left to fly home.
        removeStreak();
        _dropingView = nullptr;
        setVisibleWithShadow(this, _dropNode, true);
        _dropNode = nullptr;
        return;
    }
    Vec2 target;
    if (_dropNode && _dropNode->getOpacity() != 0) {
        target = parent->convertToNodeSpace(worldPositionOf(_dropNode));
    } else {
        // A used-up element (opacity 0): the copy leaves over the left edge.
        target = copy->getPosition() - Vec2(Director::getInstance()->getWinSize().width, 0);
    }
    copy->runAction(Spawn::create(MoveTo::create(kReturnSeconds, target), FadeTo::create(kReturnSeconds, returnOpacity)));

    // The references keep the view, the copy and the drop node alive for the 0.3 s, whatever the
    // caller removes meanwhile; clearing the effect layer cancels the call with the copy's actions.
    RefPtr<DropView> self(this);
    RefPtr<Sprite> ownCopy(copy);
    RefPtr<Node> ownNode(_dropNode);
    const unsigned serial = _dragSerial;
    copy->runAction(Sequence::create(DelayTime::create(kReturnSeconds), CallFunc::create([self, ownCopy, ownNode, serial] {
        self->onDropReturned(ownCopy.get(), ownNode.get(), serial);
    })));

    removeStreak();
}

void DropView::onDropReturned(Sprite* copy, Node* dropNode, unsigned serial) {
    copy->removeFromParent();
    if (serial == _dragSerial) {
        _dropingView = nullptr;
        if (_dropNode) setVisibleWithShadow(this, _dropNode, true);
        _dropNode = nullptr;
        return;
    }
    // A newer drag has begun since: its fields are left alone. This drag's element is shown again
    // unless the newer drag is using it.
    if (dropNode && dropNode != _dropNode) setVisibleWithShadow(this, dropNode, true);
}
