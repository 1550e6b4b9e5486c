/*
 * Walks the scene tree in two ways: a search that turns a path into a node, and a dump that turns
 * a node and all below it into JSON. Both are recursive and follow the order of getChildren(),
 * which decides the first match as well as the order of dumped children. Node boxes come from
 * screenBox() and dumped fractions pass through tidy(), so the same scene gives the same text.
 */
#include "host/SceneQuery.h"

#include <cmath>
#include <vector>

#include "engine/base/Telemetry.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Keeps empty parts, so "a//b" gives three and "" gives one empty part. The list therefore has at
// least one entry, which searchFirst() relies on when it reads parts[0]; findByPath() turns down
// paths with empty parts.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The rest of the chain below `node`, which already matched parts[index - 1].
engine::Node* matchChain(engine::Node* node, const std::vector<std::string>& parts, std::size_t index) {
    if (index == parts.size()) return node;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() != parts[index]) continue;
        // A failed branch does not end the search. If two siblings are named "b" and just the
        // second has a "c", the path "b/c" still finds it.
        if (engine::Node* found = matchChain(child, parts, index + 1)) return found;
    }
    return nullptr;
}

// Tries each child as the start of the chain, then searches inside it before going to the next
// sibling. The root itself is not compared with the path.
engine::Node* searchFirst(engine::Node* node, const std::vector<std::string>& parts) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == parts[0])
            if (engine::Node* found = matchChain(child, parts, 1)) return found;
        if (engine::Node* found = searchFirst(child, parts)) return found;
    }
    return nullptr;
}

// Adds fields according to the node's real class; a node of none of these classes gets no extra
// key.
void addKindFields(const engine::Node* node, nlohmann::ordered_json& out) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) out["file"] = sprite->getFileName();
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out["text"] = label->getString();
    if (auto* label = dynamic_cast<const engine::NumberLabel*>(node)) out["text"] = label->getString();
    if (auto* bar = dynamic_cast<const engine::LoadingBar*>(node)) out["percent"] = SceneQuery::tidy(bar->getPercent());
    (void)node;
    (void)out;
}

}  // namespace

engine::Node* SceneQuery::findByPath(engine::Node* root, const std::string& path) {
    if (!root) return nullptr;
    std::vector<std::string> parts = splitPath(path);
    for (const auto& part : parts)
        if (part.empty()) return nullptr;
    return searchFirst(root, parts);
}

engine::Rect SceneQuery::screenBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The rectangle starts at 0,0 in the node's own space. For a rotated node the result is the
    // upright box around it, larger than the node.
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

double SceneQuery::tidy(double value) {
    // 1.23456 becomes 1234.56, then 1235, then 1.235. A small negative such as -0.0004 rounds to
    // -0, which equals 0.0 and so leaves as plain zero. NaN and infinity also become zero, as JSON
    // has no number for them.
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0 || !std::isfinite(rounded)) return 0.0;
    return rounded;
}

nlohmann::ordered_json SceneQuery::dumpNode(const engine::Node* node) {
    // The ordered type writes keys in the order they are added, so moving or adding a line here
    // changes each dump that earlier ones are compared with.
    nlohmann::ordered_json out;
    out["type"] = node->getTypeName();
    out["name"] = node->getName();
    out["tag"] = node->getTag();
    out["visible"] = node->isVisible();
    out["opacity"] = static_cast<int>(node->getOpacity());
    out["x"] = tidy(node->getPositionX());
    out["y"] = tidy(node->getPositionY());
    out["scaleX"] = tidy(node->getScaleX());
    out["scaleY"] = tidy(node->getScaleY());
    out["rotation"] = tidy(node->getRotation());
    out["z"] = node->getLocalZOrder();
    engine::Rect box = screenBox(node);
    out["box"] = {tidy(box.origin.x), tidy(box.origin.y), tidy(box.size.width), tidy(box.size.height)};
    addKindFields(node, out);
    // Starting from an explicit array makes a node without children write [] rather than null.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const engine::Node* child : node->getChildren()) children.push_back(dumpNode(child));
    out["children"] = std::move(children);
    return out;
}

nlohmann::ordered_json SceneQuery::dumpGame() {
    nlohmann::ordered_json out;
    // The snapshot's keys are already sorted; converting keeps that order.
    out["state"] = nlohmann::ordered_json::parse(engine::Telemetry::snapshot().dump());
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A default-made JSON value is null, so the "scene" key is present even when no scene is
    // running.
    out["scene"] = scene ? dumpNode(scene) : nlohmann::ordered_json();
    return out;
}
