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

void MainLayer::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (getScaleX() >= 1.0f) return;
    // The banner strip's dark frame (the fill of "hei.png"), a window's width to each side.
    const Size size = getContentSize();
    const Color4B frame(43, 33, 64, 255);
    canvas.fillRect(toWindow.concat(AffineTransform::translation(-size.width, 0)), size, frame, opacity);
    canvas.fillRect(toWindow.concat(AffineTransform::translation(size.width, 0)), size, frame, opacity);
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
        data->setIsCommon(true);
        SDKManager::getInstance()->showCommon();
    }
}
