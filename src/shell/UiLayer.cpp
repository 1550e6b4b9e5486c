#include "shell/UiLayer.h"

#include "engine/base/ResetRegistry.h"

UiLayer* UiLayer::getInstance() {
    static UiLayer* instance = nullptr;
    if (!instance) {
        instance = createView<UiLayer>();
        instance->retain();
        engine::ResetRegistry::add([] {
            instance->release();
            instance = nullptr;
        });
    }
    return instance;
}
