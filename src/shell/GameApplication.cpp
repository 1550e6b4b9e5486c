#include "shell/GameApplication.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Stand-in until the game's own start-up lands: an empty scene.
class PlaceholderApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<PlaceholderApplication>(); }
