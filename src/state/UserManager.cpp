/*
 * Keeps the coin balance and takes earning and spending along one path: the number changes,
 * changed() saves and shows it, and then coins are flown as decoration. The flight carries no
 * value, since the balance is final before the first coin moves. A missing counter or end node
 * therefore drops the animation but not the payment.
 */
#include "state/UserManager.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/EffectLayer.h"
#include "shell/ZhuUiView.h"
#include "state/LocalManager.h"
#include "state/SoundManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kCoins = 3;
constexpr double kFirstCoinDelay = 0.1;
constexpr double kCoinSpacing = 0.25;
constexpr double kFlightSeconds = 0.5;

// Gives null when no scene is running, when the scene has no such child, or when the child is of
// another type, so callers test the result.
ZhuUiView* mainUiView() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<ZhuUiView*>(scene->getChildByName("zhuui_view")) : nullptr;
}

// A node's position is expressed in its parent's space, so the parent does the conversion. Without
// a parent the position is used unchanged.
Vec2 worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

UserManager* UserManager::getInstance() {
    return singleton<UserManager>([] { return new UserManager(); });
}

Node* UserManager::getCounterNode() {
    ZhuUiView* view = mainUiView();
    if (!view || !view->getUINode()) return nullptr;
    Node* ui = view->getUINode();
    // The UI root may itself be the counter, so its own name is tested before its descendants are
    // searched.
    return ui->getName() == "jinbi" ? ui : ui->findDescendantByName("jinbi");
}

// Saving comes first and does not depend on the view, so a change made where no main UI view
// exists is still stored.
void UserManager::changed() {
    LocalManager::getInstance()->writeLocal_User();
    if (ZhuUiView* view = mainUiView()) view->changeXinXi();
}

void UserManager::addJinBi(int amount, Node* from) {
    _jinBi += amount;
    changed();
    if (from) addJinBiFei(worldPositionOf(from));
}

void UserManager::addJinBiFei(const Vec2& from) {
    Node* counter = getCounterNode();
    if (!counter) return;
    flyCoins(from, worldPositionOf(counter));
}

void UserManager::xiaoFeiJinBi(int amount, Node* to) {
    _jinBi -= amount;
    changed();
    Node* counter = getCounterNode();
    if (!to || !counter) return;
    flyCoins(worldPositionOf(counter), worldPositionOf(to));
}

void UserManager::flyCoins(const Vec2& from, const Vec2& to) {
    // The effect layer is neither moved nor scaled, so world points are its own coordinates.
    EffectLayer* layer = EffectLayer::getInstance();
    const float scale = 0.7f * designSmallScale();
    for (int i = 0; i < kCoins; ++i) {
        Sprite* coin = Sprite::create("jb.png");
        coin->setName("jinbi_fei");
        coin->setPosition(from);
        coin->setScale(scale);
        layer->addChild(coin);
        // The sparkle trails behind the coin.
        if (ParticleSystem* sparkle = ParManager::getInstance()->addNodeParticle("particle_jjj.plist", coin))
            sparkle->setLocalZOrder(-1);
        // All three coins are created at once on the start point, so each stays hidden until its
        // own delay ends. The last one (i = 2) appears at 0.1 + 0.25 * 2 = 0.6 s and is removed on
        // arrival at 1.1 s.
        coin->setVisible(false);
        // The sequence runs on the coin itself, so the captured pointer is used while the coin is
        // still there; RemoveSelf has to stay last.
        coin->runAction(Sequence::create(
            DelayTime::create(kFirstCoinDelay + kCoinSpacing * i), CallFunc::create([coin] {
                SoundManager::getInstance()->playEffect("jinbifei.mp3");
                coin->setVisible(true);
            }),
            MoveTo::create(kFlightSeconds, to), RemoveSelf::create()));
    }
}
