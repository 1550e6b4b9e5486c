/*
 * Shows the logo and a loading panel, then moves on to the home screen. Two independent actions
 * start together in addOpen(): one raises the bar step by step, the other ends the wait. The
 * advert events cut in on them, and every way out passes through addLogo(), where _finished lets
 * only the first one through.
 */
#include "shell/LogoView.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "engine/ui/LoadingBar.h"
#include "platform/SDKManager.h"
#include "shell/ScreenManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// 100 steps of 0.07 s make the 7 s of kWaitSeconds, so the bar is full just as the wait ends.
// Change the three together.
constexpr int kBarSteps = 100;
constexpr double kStepSeconds = 0.07;
constexpr double kWaitSeconds = 7;
constexpr double kToHomeSeconds = 1;

void setPercentText(Node* label, const std::string& text) {
    if (auto* numbers = dynamic_cast<NumberLabel*>(label)) numbers->setString(text);
    else if (auto* ttf = dynamic_cast<Label*>(label)) ttf->setString(text);
}
}  // namespace

void LogoView::onRun() {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* logo = Sprite::create("loader/logo.png");
    logo->setPosition(win.width / 2, win.height / 2);
    logo->setScale(designBigScale());
    addChild(logo);

    _loadingNode = ReaderManager::getNodeFromStudio("loader/loading_open.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth,
                                                    kDesignHeight);
    addChild(_loadingNode);
    if (auto* bar = dynamic_cast<LoadingBar*>(_loadingNode->findDescendantByName("bar"))) bar->setPercent(0);
    setPercentText(_loadingNode->findDescendantByName("jindu"), "0%");

    SDKManager::getInstance()->hideBanner();
    addOpen();
}

void LogoView::addOpen() {
    runAction(Repeat::create(
        Sequence::create(DelayTime::create(kStepSeconds), CallFunc::create([this] { raiseBar(); })), kBarSteps));
    runAction(Sequence::create(DelayTime::create(kWaitSeconds), CallFunc::create([this] { addLogo(); })));
}

void LogoView::raiseBar() {
    auto* bar = dynamic_cast<LoadingBar*>(_loadingNode->findDescendantByName("bar"));
    // The percentage is kept only in the bar, so without a bar the label is not updated either.
    if (!bar) return;
    bar->setPercent(bar->getPercent() + 1);
    setPercentText(_loadingNode->findDescendantByName("jindu"),
                   std::to_string(static_cast<int>(bar->getPercent())) + "%");
}

void LogoView::addOpenSuccess() {
    // This test must come before stopAllActions(): once finished, the pending switch to the home
    // screen is an action of this node too and would be stopped with the rest.
    if (_finished) return;
    stopAllActions();
    _loadingNode->setVisible(false);
    SDKManager::getInstance()->showOpen();
}

void LogoView::addOpenFail() {
    if (!_finished) addLogo();
}

void LogoView::addLogo() {
    // A second end (the advert closing after a failure, say) would switch twice.
    if (_finished) return;
    // The wait is not stopped here. After a failure at 6.5 s it still fires at 7 s, finds the flag
    // set and returns, and the switch comes at 7.5 s.
    _finished = true;
    _loadingNode->setVisible(false);
    runAction(Sequence::create(DelayTime::create(kToHomeSeconds), CallFunc::create([] {
        SDKManager::getInstance()->showBanner();
        ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    })));
}
