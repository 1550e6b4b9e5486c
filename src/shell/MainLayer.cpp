#include "shell/MainLayer.h"

#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Canvas.h"
#include "platform/SDKManager.h"
#include "state/DataManager.h"

using namespace engine;

MainLayer* MainLayer::getInstance() {
    return singleton<MainLayer>([] { return createAndInit<MainLayer>(); });
}

void MainLayer::addUINode(Node* node) {
    if (!node) return;
    addChild(node);
    _uiNode = node;
}

void MainLayer::visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) {
    if (getScaleX() >= 1.0f || !isVisible()) {
        Node::visit(canvas, parentToWindow, parentOpacity);
        return;
    }
    // Shrunk above a banner: the strip's dark frame (the fill of "hei.png") a window's width to
    // each side, and the screen clipped to its own rectangle, so that nothing of it (a panel slid
    // half out, say) pokes into the frame.
    const AffineTransform toWindow = parentToWindow.concat(getNodeToParentTransform());
    const Size size = Director::getInstance()->getWinSize();
    const Color4B frame(43, 33, 64, 255);
    const auto opacity = static_cast<uint8_t>(parentOpacity * static_cast<float>(getOpacity()));
    canvas.fillRect(toWindow.concat(AffineTransform::translation(-size.width, 0)), size, frame, opacity);
    canvas.fillRect(toWindow.concat(AffineTransform::translation(size.width, 0)), size, frame, opacity);
    canvas.pushClip(toWindow, size);
    Node::visit(canvas, parentToWindow, parentOpacity);
    canvas.popClip();
}

void MainLayer::onEnter() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    keys->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    Layer::onEnter();
}

void MainLayer::onKeyPressed(KeyCode, Event*) {}

void MainLayer::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    DataManager* data = DataManager::getInstance();
    if (data->getIsCommon()) {
        SDKManager::getInstance()->showExit();
    } else {
        // The flag is set before the page is requested, so the next release already takes the exit
        // branch.
        data->setIsCommon(true);
        SDKManager::getInstance()->showCommon();
    }
}
