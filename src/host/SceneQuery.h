// Reads the running scene for tools: finds nodes by a path of names, gives their on-screen box,
// and writes the scene tree and the game state as JSON.
//
// A path "a/b/c" names a node c that is a child of b, itself a child of a, where a may be anywhere
// under the scene; the first match, searching depth first in child (draw) order, wins.
//
// Dumps are made to be compared byte for byte: keys in a fixed order, numbers rounded to three
// decimals (no "-0"). Boxes are in window pixels with the origin at the bottom left, as the
// engine sees the window.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class SceneQuery {
public:
    // ---- finding ------------------------------------------------------------------------------
    // The first node under `root` matching `path`, or null. Empty path parts never match.
    static engine::Node* findByPath(engine::Node* root, const std::string& path);
    // The node's content rectangle through its world transform, as an axis-aligned box.
    static engine::Rect screenBox(const engine::Node* node);

    // ---- dumping ------------------------------------------------------------------------------
    // One node and its subtree: type, name, tag, visible, opacity, x, y, scaleX, scaleY, rotation,
    // z, box, then file / text / percent where the node has them, then children.
    static nlohmann::ordered_json dumpNode(const engine::Node* node);
    // {"state": Telemetry::snapshot(), "scene": <running scene or null>}.
    static nlohmann::ordered_json dumpGame();
    // A number as dumps write it: rounded to 1/1000, negative zero made zero.
    static double tidy(double value);
};
