#include "platform/PrintScreenView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "platform/PrintScreenManager.h"
#include "platform/SDKManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kListenerPriority = -100;  // ahead of the effect layer's drag guard (-99) and every popup
constexpr double kCloseSeconds = 0.5;
constexpr const char* kButtons[] = {"close", "email", "photo"};  // also the order of the hit tests

Size displayedSize(const Node* node) {
    const Size size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}
}  // namespace

void PrintScreenView::onEnter() {
    registerFixedListener(kListenerPriority);
    Node::onEnter();
}

void PrintScreenView::onExit() {
    unregisterListener();
    Node::onExit();
}

// ---- building ---------------------------------------------------------------------------------------

void PrintScreenView::onRun() {
    // The flash plays the shutter sound too; the second one overlaps it, like a real camera.
    EffectManager::getInstance()->addPrintScreen();
    SoundManager::getInstance()->playEffect("printscreen/xiangji.mp3");
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("printscreen/printscreen.csb", ALIGN_CENTER, SCALE_FULL, kDesignWidth,
                                                kPopupDesignHeight);
    setUINode(ui);
    addChild(ui);
    addCapture();
    keepButtonsRound();
}

void PrintScreenView::addCapture() {
    Node* frame = getUINode()->findDescendantByName("png");
    Node* core = getUINode()->findDescendantByName("core");
    RenderTexture* capture = PrintScreenManager::getInstance()->printScreen();
    if (!frame || !core || !capture) return;  // the scene file's fault, or no capture: both logged
    // One capture serves every view: a view still sliding out gives it up to the new one.
    if (capture->getParent()) capture->removeFromParent();
    capture->setName("print_screen");
    const Size frameSize = frame->getContentSize();
    capture->setPosition(frameSize.width / 2, frameSize.height / 2);
    const Size win = Director::getInstance()->getWinSize();
    const Size picture = displayedSize(core);
    capture->setScale(picture.width / win.width, picture.height / win.height);
    frame->addChild(capture);
}

// The scene file is stretched to the window axis by axis; the buttons take back the smaller of the
// two scales so that they stay round.
void PrintScreenView::keepButtonsRound() {
    const float sx = getUINode()->getScaleX(), sy = getUINode()->getScaleY();
    for (const char* name : kButtons) {
        Node* button = getUINode()->findDescendantByName(name);
        if (!button) continue;
        if (sx <= sy) button->setScaleY(sx / sy);
        else button->setScaleX(sy / sx);
    }
}

// ---- touches ----------------------------------------------------------------------------------------

bool PrintScreenView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    for (const char* name : kButtons) {
        Node* button = getUINode()->findDescendantByName(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;  // the view is modal: every touch stops here
}

void PrintScreenView::onTouchEnded(Touch*, Event*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    const std::string& name = clicked->getName();
    if (name == "email") {
        SoundManager::getInstance()->playClickToolDouDou();
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        SoundManager::getInstance()->playClickToolDouDou();
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close") {
        onClose();
    }
}

void PrintScreenView::onClose() {
    clearEvent(true);  // no further press during the slide-out
    SoundManager::getInstance()->playAddTool();
    if (Node* gray = getChildByName("grayLayer")) gray->runAction(FadeTo::create(kCloseSeconds, 0));
    const Size win = Director::getInstance()->getWinSize();
    RefPtr<PrintScreenView> keep(this);  // alive through its own removal
    runAction(Sequence::create(MoveTo::create(kCloseSeconds, Vec2(win.width, 0)), CallFunc::create([keep] {
                                   SDKManager::getInstance()->showBanner();
                                   keep->removeFromParent();
                               })));
}
