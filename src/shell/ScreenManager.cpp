/*
 * Replaces the current screen in two halves and offers scale helpers that work independently of
 * that. changeScene() saves what the old screen leaves behind, records the new scene and clears
 * the old view; loadingCallBack() then builds the view for the recorded scene. Without loading
 * both halves run in one call. With loading the rest is a sequence of actions on the curtain, so
 * for a while getCurrentScene() already names the new screen while the main layer still holds the
 * old view or none.
 */
#include "shell/ScreenManager.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Telemetry.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "dressup/LvXingZhuangBanView.h"
#include "dressup/ZhuangBanView.h"
#include "makeup/HuaZhuangView.h"
#include "makeup/LvXingHuaZhuangView.h"
#include "painting/SaveFaceManager.h"
#include "platform/PingFenManager.h"
#include "platform/PingFenView.h"
#include "platform/SDKManager.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/HomeView.h"
#include "shell/LoadingView.h"
#include "shell/LogoView.h"
#include "shell/MainLayer.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"
#include "travel/DiTuView.h"
#include "travel/FeiXingView.h"
#include "travel/GouWuView.h"
#include "travel/LvXingView.h"
#include "travel/XingLiView.h"
#include "views/HeadManager.h"
#include "views/SUIManager.h"

using namespace engine;

namespace {
constexpr int kLoadingZOrder = 200;
constexpr const char* kBackgroundMusic = "sound/bg.mp3";
}  // namespace

ScreenManager* ScreenManager::getInstance() {
    return singleton<ScreenManager>([] { return new ScreenManager(); });
}

// ---- switching ----------------------------------------------------------------------------------

void ScreenManager::changeScene(CURRENTSCENE scene, bool withLoading) {
    SUIManager::getInstance()->setSUIView_index(0);

    // Leaving a makeup screen keeps its painted face for every later screen, whatever the target.
    Node* view = MainLayer::getInstance()->getUINode();
    if (_currentScene == SCENE_HUAZHUANG) {
        // The cast gives null when the UI node is not this view, for instance when another switch
        // starts before the makeup view has been built.
        SaveFaceManager::getInstance()->onSaveFace(dynamic_cast<HuaZhuangView*>(view));
    } else if (_currentScene == SCENE_LVXINGHUAZHUANG) {
        SaveFaceManager::getInstance()->onSaveFace_LvXing(dynamic_cast<LvXingHuaZhuangView*>(view));
    }

    // Set after the face is saved, which depends on the old scene, and before loadingCallBack(),
    // which reads the new one.
    _currentScene = scene;
    Telemetry::record("scene", static_cast<int>(scene), {{"loading", withLoading}});
    ButtonLayer::getInstance()->setNextVisible(false);
    // Also removes a curtain still running, which cancels every pending step of an earlier switch.
    EffectLayer::getInstance()->removeAllChildren();

    // The direct path empties only the main layer; it does not clear popups, sound effects, guide
    // hints or cached data as the curtain path does.
    if (!withLoading) {
        MainLayer::getInstance()->removeAllChildren();
        loadingCallBack();
        return;
    }

    LoadingView* loading = LoadingView::create();
    if (!loading) return;
    EffectLayer::getInstance()->addChild(loading, kLoadingZOrder);
    loading->runAction(Sequence::create(
        DelayTime::create(0.6), CallFunc::create([] {
            // The curtain is opaque from 0.5 s and its black ground shows from 0.55 s, so clearing
            // at 0.6 s is hidden. With a shorter delay the old screen would be seen vanishing.
            UiLayer::getInstance()->removeAllChildren();
            MainLayer::getInstance()->removeAllChildren();
            SoundManager::getInstance()->stopAllEffect();
            // Removing the children leaves the recorded pointer as it was. Without this line it
            // would refer to the removed view for 0.7 s, and a switch started in that time would
            // read it.
            MainLayer::getInstance()->setUINode(nullptr);
            HeadManager::getInstance()->removeClickHead();
            HeadManager::getInstance()->removeMoveHead();
        }),
        DelayTime::create(0.4), CallFunc::create([] { Director::getInstance()->purgeCachedData(); }),
        DelayTime::create(0.3), CallFunc::create([loading] {
            ScreenManager::getInstance()->loadingCallBack();
            // Must follow loadingCallBack(), because the warmer works on the running scene and the
            // new view has to be in it. onClear() drops the warmer 0.2 s later, finished or not.
            loading->warmBeneath();
        }),
        DelayTime::create(0.2), CallFunc::create([loading] { loading->onClear(); })));
}

void ScreenManager::loadingCallBack() {
    if (_currentScene != SCENE_LOGO) SoundManager::getInstance()->playBgSound(kBackgroundMusic);
    ButtonLayer::getInstance()->changeScene();
    createCurrentView();

    PingFenManager* rating = PingFenManager::getInstance();
    if (rating->getChuXianNum() >= 1) {
        // Reset before the popup is scheduled, so the next switch does not schedule it again. The
        // delay runs on the main layer, not on the view; behind a curtain the popup comes at 2.8 s
        // (1.3 + 1.5), during the dissolve.
        rating->setChuXianNum(0);
        MainLayer::getInstance()->runAction(
            Sequence::create(DelayTime::create(1.5), CallFunc::create([] {
                UiLayer::getInstance()->addSUINode(PingFenView::create());
            })));
    }
}

void ScreenManager::createCurrentView() {
    SDKManager* sdk = SDKManager::getInstance();
    BaseView* view = nullptr;
    switch (_currentScene) {
        case SCENE_LOGO: view = LogoView::create(); break;
        case SCENE_HOME:
            // The flag is still false on the first visit, so that one asks for no interstitial;
            // later visits in the same run do.
            if (DataManager::getInstance()->getFirstHome()) sdk->showCBInterstial();
            DataManager::getInstance()->setFirstHome(true);
            view = HomeView::create();
            break;
        case SCENE_DITU: view = DiTuView::create(); break;
        case SCENE_XINGLI: sdk->showAmobInterstial(); view = XingLiView::create(); break;
        case SCENE_HUAZHUANG: sdk->showAmobInterstial(); view = HuaZhuangView::create(); break;
        case SCENE_ZHUANGBAN: sdk->showAmobInterstial(); view = ZhuangBanView::create(); break;
        case SCENE_FEIXING: sdk->showCBInterstial(); view = FeiXingView::create(); break;
        case SCENE_GOUWU: sdk->showAmobInterstial(); view = GouWuView::create(); break;
        case SCENE_LVXINGHUAZHUANG: sdk->showCBInterstial(); view = LvXingHuaZhuangView::create(); break;
        case SCENE_LVXINGZHUANGBAN: view = LvXingZhuangBanView::create(); break;
        case SCENE_LVXING: view = LvXingView::create(); break;
        default: break;
    }
    // A scene without a case, such as SCENE_NONE, leaves view null, which addUINode() ignores.
    MainLayer::getInstance()->addUINode(view);
}

// ---- scale functions ----------------------------------------------------------------------------

float ScreenManager::getScreenBigScale(float w, float h) {
    // For a 1080 x 2400 window and a 680 x 1210 design the ratios are 1.59 and 1.98. This function
    // returns 1.98, so the width overflows; getScreenSmallScale() returns 1.59, which leaves space
    // above or below. Neither w nor h may be 0.
    const Size win = Director::getInstance()->getWinSize();
    return std::max(win.width / w, win.height / h);
}

float ScreenManager::getScreenSmallScale(float w, float h) {
    const Size win = Director::getInstance()->getWinSize();
    return std::min(win.width / w, win.height / h);
}

float ScreenManager::getScreenFullScaleX(float w) { return Director::getInstance()->getWinSize().width / w; }

float ScreenManager::getScreenFullScaleY(float h) { return Director::getInstance()->getWinSize().height / h; }

// A node at 0.5 inside a parent at 0.8 gives 0.4. The walk includes the main layer, so its
// shrinking above a banner counts. Rotation is ignored, and null gives 1.
float ScreenManager::getScreenNodeScaleX(const Node* node) {
    float scale = 1;
    for (const Node* n = node; n; n = n->getParent()) scale *= n->getScaleX();
    return scale;
}

float ScreenManager::getScreenNodeScaleY(const Node* node) {
    float scale = 1;
    for (const Node* n = node; n; n = n->getParent()) scale *= n->getScaleY();
    return scale;
}

bool ScreenManager::getScreenNodeVisible(const Node* node) {
    // Null counts as visible, and so does a node without a parent, since the walk starts at the
    // parent.
    if (!node) return true;
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
