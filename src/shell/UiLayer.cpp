/*
 * Builds the shared popup layer through createView(), as the views are.
 */
#include "shell/UiLayer.h"

#include "engine/base/ResetRegistry.h"

UiLayer* UiLayer::getInstance() {
    return engine::singleton<UiLayer>([] { return createView<UiLayer>(); });
}
