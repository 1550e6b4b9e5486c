/*
 * Plays random events one after another: step() draws a number, picks the kind of event from it,
 * sends it through the session and then lets some frames pass. Every choice comes from the one
 * generator, so the order of the draws is part of what a seed means: adding, removing or moving a
 * draw changes all that follows it. Counts by kind and by screen are gathered on the way for
 * summary().
 */
#include "host/Monkey.h"

#include <algorithm>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/GameSession.h"
#include "host/SceneQuery.h"
#include "platform/PlatformCallbacks.h"
#include "shell/ScreenManager.h"

namespace {

// Nodes a finger could meet: shown along their whole chain, not transparent, with some area.
void collectVisible(engine::Node* node, std::vector<engine::Node*>& out) {
    // Stops the whole branch here, children included. The size test below drops just the node
    // itself, so a container without area still has its children collected.
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
    const engine::Rect box = SceneQuery::screenBox(node);
    if (box.size.width >= 2 && box.size.height >= 2) out.push_back(node);
    for (engine::Node* child : node->getChildren()) collectVisible(child, out);
}

}  // namespace

Monkey::Monkey(GameSession& session, uint32_t seed) : _session(session), _random(seed) {}

void Monkey::run(long events) {
    for (long i = 0; i < events; ++i) step();
}

// Counts the frames asked for through this method; the one that tap() runs inside the session is
// not in the total.
void Monkey::frames(int count) {
    _session.frames(count);
    _framesRun += count;
}

engine::Node* Monkey::randomVisibleNode() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::vector<engine::Node*> nodes;
    collectVisible(scene, nodes);
    // Each collected node is equally likely. The empty case must be caught first, since below(0)
    // would divide by zero.
    return nodes.empty() ? nullptr : nodes[below(static_cast<int>(nodes.size()))];
}

engine::Vec2 Monkey::randomPoint() {
    // Braces fix the evaluation order, so x is drawn before y with any compiler; the same holds in
    // jitter().
    return {static_cast<float>(below(_session.width())), static_cast<float>(below(_session.height()))};
}

engine::Vec2 Monkey::jitter(const engine::Vec2& point, float pixels) {
    // For 4 pixels the span is 8 and the offsets run from -4 to +3. The minimum of 1 keeps below()
    // from dividing by zero.
    const int span = std::max(1, static_cast<int>(pixels * 2));
    return {point.x + below(span) - pixels, point.y + below(span) - pixels};
}

void Monkey::step() {
    ++_eventsRun;
    ++_screens[ScreenManager::getInstance()->getCurrentScene()];
    // The thresholds are cumulative, so the shares out of 100 are 40 tapnode, 12 tap, 20 drag, 4
    // back, 3 background, 6 platform and 15 wait.
    const int roll = below(100);
    std::string kind;
    if (roll < 40) {
        kind = "tapnode";
        engine::Node* node = randomVisibleNode();
        const engine::Vec2 at = node ? jitter(_session.windowCentreOf(node), 4) : randomPoint();
        _session.tap(at.x, at.y);
    } else if (roll < 52) {
        kind = "tap";
        const engine::Vec2 at = randomPoint();
        _session.tap(at.x, at.y);
    } else if (roll < 72) {
        kind = "drag";
        engine::Node* node = randomVisibleNode();
        // Both ends become plain points before any frame runs, because the game may remove the
        // nodes during the drag.
        const engine::Vec2 from = node ? _session.windowCentreOf(node) : randomPoint();
        engine::Node* target = below(2) ? randomVisibleNode() : nullptr;
        const engine::Vec2 to = target ? _session.windowCentreOf(target) : randomPoint();
        const int steps = 1 + below(60);
        const bool secondFinger = below(10) == 0;
        _session.touchDown(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps to exactly 1: a drag from 100 to 200 in 4 steps moves to 125, 150,
            // 175 and 200, one frame each.
            const float t = static_cast<float>(i) / steps;
            _session.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            if (secondFinger && i == steps / 2) _session.touchDown(to.x, from.y, 1);
            frames(1);
        }
        if (secondFinger) _session.touchUp(to.x, from.y, 1);
        _session.touchUp(to.x, to.y);
    } else if (roll < 76) {
        kind = "back";
        _session.keyBack();
    } else if (roll < 79) {
        kind = "background";
        _session.background();
        // One absence in four lasts 200 seconds, the others 0 to 19. The wall clock jumps before
        // foreground(), so the game sees the time gone when it returns.
        const int away = below(4) == 0 ? 200 : below(20);
        frames(1 + below(30));
        _session.advanceWallClock(away);
        _session.foreground();
    } else if (roll < 85) {
        kind = "platform";
        const auto& callbacks = PlatformCallbacks::all();
        const std::string name = callbacks[below(static_cast<int>(callbacks.size()))].second;
        // Sent from another thread, as the device sends it.
        std::thread device([name] { PlatformCallbacks::deliver(name); });
        // Waiting here finishes the delivery before the next frame, so thread timing cannot change
        // the run.
        device.join();
    } else {
        kind = "wait";
        frames(1 + below(120));
    }
    ++_counts[kind];
    frames(1 + below(20));
}

std::string Monkey::summary() const {
    std::ostringstream out;
    out << _eventsRun << " events, " << _framesRun << " frames;";
    for (const auto& [kind, count] : _counts) out << ' ' << kind << '=' << count;
    out << "; screens";
    for (const auto& [screen, count] : _screens) out << ' ' << screen << '=' << count;
    return out.str();
}
