/*
 * Starts the game and handles its trips to the background. Launch prepares the view, the frame
 * rate and the SDK callbacks, has GameMain build the root scene, then switches to the logo screen.
 * Leaving stores the time and a flag in DataManager, and returning uses both to decide on an
 * advert.
 */
#include "shell/GameApplication.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "platform/SDKManager.h"
#include "shell/GameMain.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr int kOpenAdvertAfterSeconds = 119;  // a return after more than this shows the advert

class AppDelegate : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        if (!director->getOpenGLView()) {
            View::setContextAttributes({8, 8, 8, 8, 24, 8, 0});
            director->setOpenGLView(View::create("Marivellonza"));
        }
        director->setDisplayStats(false);
        director->setAnimationInterval(1.0 / 60.0);
        SDKManager::installCallbacks();
        // Has to come before the screen switch below, which needs the scene and its layers.
        _main.onRun();
        ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
        return true;
    }

    void applicationDidEnterBackground() override {
        DataManager* data = DataManager::getInstance();
        data->setGuaQiShiJian(Clock::wallSeconds());
        data->setIsGuaQi(1);
        Director::getInstance()->stopAnimation();
    }

    void applicationWillEnterForeground() override {
        DataManager* data = DataManager::getInstance();
        // Without a recorded departure the stored time means nothing, so no absence is measured.
        if (data->getIsGuaQi()) {
            data->setIsGuaQi(0);
            const long long away = Clock::wallSeconds() - data->getGuaQiShiJian();
            // An absence of 119 s shows nothing, one of 120 s does.
            if (away > kOpenAdvertAfterSeconds) SDKManager::getInstance()->showOpenBack();
        }
        Director::getInstance()->startAnimation();
    }

private:
    GameMain _main;
};

}  // namespace

std::unique_ptr<Application> createGameApplication() { return std::make_unique<AppDelegate>(); }
