/*
 * Assembles the running game: one scene, the layers in drawing order, the hidden banner strip, a
 * particle system and the state reported to telemetry. The order in onRun matters, since the
 * layers are singletons built on first use and read the settings while they are being built. The
 * helper methods take the scene from the Director, so they can run only after runWithScene.
 */
#include "shell/GameMain.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Telemetry.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "platform/LanguageManager.h"
#include "platform/SDKManager.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "shell/ZhuUiView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void GameMain::onRun() {
    std::srand(Clock::startSeed());

    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath("common");
    files->addSearchPath("sound");
    files->addSearchPath("particle");

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);

    // Before any layer exists, so every layer and screen sees the stored settings.
    LocalManager::getInstance()->readLocal();

    // Siblings draw in the order they are added, so each layer here lies above the one before it.
    // ButtonLayer reads the sound flag while it is built, which is one reason for loading the
    // settings first.
    scene->addChild(MainLayer::getInstance());
    scene->addChild(ButtonLayer::getInstance());
    scene->addChild(UiLayer::getInstance());

    ZhuUiView* counter = ZhuUiView::create();
    if (counter) {
        scene->addChild(counter);
        // ButtonLayer::changeScene finds the counter by this name and shows it outside the logo
        // and home screens.
        counter->setName("zhuui_view");
        counter->setVisible(false);
    }

    scene->addChild(EffectLayer::getInstance());
    addBanner();
    addBackgroundParticles();
    registerTelemetryState();
}

void GameMain::addBanner() {
    const Size win = Director::getInstance()->getWinSize();
    const float bannerHeight = static_cast<float>(SDKManager::getInstance()->getBannerHeight());
    Scene* scene = Director::getInstance()->getRunningScene();

    Sprite* banner = Sprite::create("ad.png");
    banner->setAnchorPoint({0.5f, 1.0f});
    // The anchor is the middle of the top edge, so the picture hangs down from the top of the
    // strip. A platform height of 100 gives 100 + 15 = 115 as the y of that edge.
    banner->setPosition(win.width / 2, bannerHeight);
    banner->setName("banner_bg");
    scene->addChild(banner);
    banner->setVisible(false);

    // The black fill behind the banner picture covers the whole banner strip.
    Sprite* fill = Sprite::create("hei.png");
    const Size bannerSize = banner->getContentSize();
    const Size fillSize = fill->getContentSize();
    fill->setAnchorPoint({0.5f, 1.0f});
    // A child is placed in the banner picture's own space, so this point is the picture's top
    // centre and the two top edges meet. Hiding the banner hides the fill with it.
    fill->setPosition(bannerSize.width / 2, bannerSize.height);
    // Avoids dividing by zero for an empty picture. For a window 720 wide, a strip of 115 and a 10
    // x 10 fill, the scales are 72 and 11.5.
    if (fillSize.width > 0 && fillSize.height > 0)
        fill->setScale(win.width / fillSize.width, bannerHeight / fillSize.height);
    banner->addChild(fill, -1);
}

void GameMain::addBackgroundParticles() {
    const Size win = Director::getInstance()->getWinSize();
    ParticleSystem* particles = ParticleSystem::create("particle/beijng/particle_tu.plist");
    particles->setPosition(win.width / 2, win.height / 2);
    particles->setScale(designSmallScale());
    Director::getInstance()->getRunningScene()->addChild(particles);
}

void GameMain::registerTelemetryState() {
    // These functions capture nothing and ask the managers when they are called, so they give the
    // values of that moment, not those at start-up.
    Telemetry::setState("scene", [] { return static_cast<int>(ScreenManager::getInstance()->getCurrentScene()); });
    Telemetry::setState("coins", [] { return UserManager::getInstance()->getJinBi(); });
    Telemetry::setState("sound", [] { return SoundManager::getInstance()->getSoundFlag(); });
    Telemetry::setState("language", [] { return LanguageManager::getInstance()->getCurrentLanguage(); });
    Telemetry::setState("run", [] {
        const DataManager* d = DataManager::getInstance();
        // The outer pairs become a JSON object, but "makeup" and "outfit" become plain arrays of 7
        // and 8 values. Only the position tells their entries apart, so reordering the getters
        // changes the meaning for whoever reads them.
        return nlohmann::json{
            {"FirstHome", d->getFirstHome()},
            {"IsCommon", d->getIsCommon()},
            {"SUIView_index", d->getSUIView_index()},
            {"IsGuaQi", d->getIsGuaQi()},
            {"GuaQiShiJian", d->getGuaQiShiJian()},
            {"IsKuaiJieGouWu", d->getIsKuaiJieGouWu()},
            {"makeup", {d->getHuaZhuangYanJing(), d->getHuaZhuangYanYing(), d->getHuaZhuangYanXian(),
                        d->getHuaZhuangJieMao(), d->getHuaZhuangMeiMao(), d->getHuaZhuangSaiHong(),
                        d->getHuaZhuangKouHong()}},
            {"outfit", {d->getZhuangBanTouFa(), d->getZhuangBanMaoZi(), d->getZhuangBanErHuan(),
                        d->getZhuangBanXiangLian(), d->getZhuangBanShangYi(), d->getZhuangBanXiaYi(),
                        d->getZhuangBanWeiJin(), d->getZhuangBanXieZi()}},
        };
    });
}
