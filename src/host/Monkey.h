// The monkey: seeded random play against a game session, to shake out crashes and sanitizer
// reports on every screen. Each event is one of
//   a tap on a random visible node (most events: that is what reaches the deeper screens),
//   a tap anywhere, a drag from a node to a random point or node, a second finger during a drag,
//   the back key, a trip to the background and back after a random absence,
//   a platform callback (any advert callback the device can send), or a pause of a few frames,
// each followed by a few frames. The same seed, window size and game seed give the same run.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "engine/base/Geometry.h"

class GameSession;

namespace engine {
class Node;
}

class Monkey {
public:
    Monkey(GameSession& session, uint32_t seed);

    // Plays `events` events; returns when they are done.
    void run(long events);

    // ---- what happened ------------------------------------------------------------------------
    long eventsRun() const { return _eventsRun; }
    long framesRun() const { return _framesRun; }
    // How many events of each kind ran ("tapnode", "tap", "drag", "back", ...).
    const std::map<std::string, long>& counts() const { return _counts; }
    // How many times each screen was the current one when an event started, by CURRENTSCENE value.
    const std::map<int, long>& screensSeen() const { return _screens; }
    // One line: the counts of kinds and screens.
    std::string summary() const;

private:
    void step();
    void frames(int count);
    engine::Node* randomVisibleNode();
    engine::Vec2 randomPoint();
    engine::Vec2 jitter(const engine::Vec2& point, float pixels);
    int below(int n) { return static_cast<int>(_random() % static_cast<uint32_t>(n)); }

    GameSession& _session;
    std::mt19937 _random;
    long _eventsRun = 0;
    long _framesRun = 0;
    std::map<std::string, long> _counts;
    std::map<int, long> _screens;
};
