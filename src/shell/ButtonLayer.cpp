#include "shell/ButtonLayer.h"

#include "engine/base/ResetRegistry.h"

ButtonLayer* ButtonLayer::getInstance() {
    static ButtonLayer* instance = nullptr;
    if (!instance) {
        instance = engine::createAndInit<ButtonLayer>();
        instance->retain();
        engine::ResetRegistry::add([] {
            instance->release();
            instance = nullptr;
        });
    }
    return instance;
}

void ButtonLayer::changeScene() {}
void ButtonLayer::setNextVisible(bool) {}
void ButtonLayer::onDropStartAction() {}
void ButtonLayer::onDropEndAction() {}
