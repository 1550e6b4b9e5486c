#include "engine/scenefile/SceneFileReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneNodeBuilder.h"
#include "engine/scenefile/Timeline.h"

#include "engine/storage/FileUtils.h"

namespace engine {

using nlohmann::json;

namespace scenefile {

bool readDocument(const std::string& file, json& document) {
    std::string text;
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        Log::write("scene", file + ": file not found");
        return false;
    }
    text = FileUtils::getInstance()->getStringFromFile(file);
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        Log::write("scene", file + ": JSON syntax error at byte " + std::to_string(e.byte) + ": " + e.what());
        return false;
    }
    if (!document.is_object() || document.value("format", std::string()) != "mv-scene") {
        Log::write("scene", file + ": not a scene file (\"format\" must be \"mv-scene\")");
        return false;
    }
    if (!document.contains("version") || document["version"] != 1) {
        Log::write("scene", file + ": unsupported \"version\" (expected 1)");
        return false;
    }
    if (!document.contains("root") || !document["root"].is_object()) {
        Log::write("scene", file + ": \"root\" missing or not an object");
        return false;
    }
    return true;
}

}  // namespace scenefile

namespace {

// Files being loaded right now, outermost first: a nested file already on this stack is a cycle.
std::vector<std::string>& loadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// ---- timeline ---------------------------------------------------------------------------------

// Children in draw order: stable by z, then file order (what Node's sort produces on load).
std::vector<const json*> childrenInDrawOrder(const json& node) {
    std::vector<const json*> children;
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return children;
    for (const json& child : *it) if (child.is_object()) children.push_back(&child);
    auto z = [](const json* n) { auto f = n->find("z"); return f != n->end() && f->is_number() ? f->get<int>() : 0; };
    std::stable_sort(children.begin(), children.end(), [&](const json* a, const json* b) { return z(a) < z(b); });
    return children;
}

void collectIds(const json& node, std::vector<Timeline::PathStep>& path,
                std::unordered_map<std::string, std::vector<Timeline::PathStep>>& ids) {
    auto id = node.find("id");
    if (id != node.end() && id->is_string()) ids.emplace(id->get<std::string>(), path);
    std::unordered_map<std::string, int> ranks;
    for (const json* child : childrenInDrawOrder(node)) {
        std::string name = child->value("name", std::string());
        path.emplace_back(name, ranks[name]++);
        collectIds(*child, path, ids);
        path.pop_back();
    }
}

bool readProperty(const std::string& name, Timeline::Property& property) {
    static const std::pair<const char*, Timeline::Property> table[] = {
        {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
        {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
        {"visible", Timeline::Property::Visible},   {"file", Timeline::Property::File},
    };
    for (const auto& [key, value] : table) if (name == key) { property = value; return true; }
    return false;
}

bool readEase(const json& key, Timeline::Ease& ease) {
    static const std::pair<const char*, Timeline::Ease> table[] = {
        {"linear", Timeline::Ease::Linear}, {"constant", Timeline::Ease::Constant},
        {"easeIn", Timeline::Ease::EaseIn}, {"easeOut", Timeline::Ease::EaseOut},
        {"easeInOut", Timeline::Ease::EaseInOut},
    };
    auto it = key.find("ease");
    if (it == key.end()) return true;
    if (!it->is_string()) return false;
    for (const auto& [name, value] : table) if (*it == name) { ease = value; return true; }
    return false;
}

bool readKeyValue(const json& v, Timeline::Property property, Timeline::Key& key) {
    switch (property) {
    case Timeline::Property::Position:
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        key.value = Vec2(v[0].get<float>(), v[1].get<float>());
        return true;
    case Timeline::Property::Scale:
        if (v.is_number()) { key.value = Vec2(v.get<float>(), v.get<float>()); return true; }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        key.value = Vec2(v[0].get<float>(), v[1].get<float>());
        return true;
    case Timeline::Property::Rotation:
    case Timeline::Property::Opacity:
        if (!v.is_number()) return false;
        key.value = Vec2(v.get<float>(), 0);
        return true;
    case Timeline::Property::Visible:
        if (!v.is_boolean()) return false;
        key.value = Vec2(v.get<bool>() ? 1.0f : 0.0f, 0);
        return true;
    case Timeline::Property::File:
        if (!v.is_string()) return false;
        key.file = v.get<std::string>();
        return true;
    }
    return false;
}

void readTracks(const std::string& file, const json& timeline, const json& root, Timeline* result) {
    std::unordered_map<std::string, std::vector<Timeline::PathStep>> ids;
    std::vector<Timeline::PathStep> path;
    collectIds(root, path, ids);
    auto tracks = timeline.find("tracks");
    if (tracks == timeline.end()) return;
    if (!tracks->is_array()) {
        Log::write("scene", file + ": timeline.tracks is not an array");
        return;
    }
    for (std::size_t t = 0; t < tracks->size(); ++t) {
        const json& in = (*tracks)[t];
        const std::string where = file + ": timeline.tracks[" + std::to_string(t) + "]";
        Timeline::Track track;
        if (!in.is_object() || !in.contains("id") || !in["id"].is_string()) {
            Log::write("scene", where + ": \"id\" missing; track skipped");
            continue;
        }
        track.id = in["id"].get<std::string>();
        auto found = ids.find(track.id);
        if (found == ids.end()) {
            Log::write("scene", where + ": no node has the id \"" + track.id + "\"; track skipped");
            continue;
        }
        track.path = found->second;
        if (!in.contains("property") || !in["property"].is_string() ||
            !readProperty(in["property"].get<std::string>(), track.property)) {
            Log::write("scene", where + ".property: unknown property; track skipped");
            continue;
        }
        auto keys = in.find("keys");
        if (keys == in.end() || !keys->is_array()) {
            Log::write("scene", where + ".keys: missing or not an array; track skipped");
            continue;
        }
        for (std::size_t k = 0; k < keys->size(); ++k) {
            const json& kin = (*keys)[k];
            const std::string kwhere = where + ".keys[" + std::to_string(k) + "]";
            Timeline::Key key;
            if (!kin.is_object() || !kin.contains("frame") || !kin["frame"].is_number_integer()) {
                Log::write("scene", kwhere + ".frame: missing or not an integer; key skipped");
                continue;
            }
            key.frame = kin["frame"].get<int>();
            if (!kin.contains("value") || !readKeyValue(kin["value"], track.property, key)) {
                Log::write("scene", kwhere + ".value: missing or of the wrong kind; key skipped");
                continue;
            }
            if (!readEase(kin, key.ease)) Log::write("scene", kwhere + ".ease: unknown easing; linear used");
            track.keys.push_back(std::move(key));
        }
        result->addTrack(std::move(track));
    }
}

}  // namespace

Node* SceneFileReader::createNode(const std::string& file) {
    auto& stack = loadingStack();
    if (std::find(stack.begin(), stack.end(), file) != stack.end()) {
        Log::write("scene", file + ": includes itself through nested scene files; empty node used");
        return Node::create();
    }
    json document;
    if (!scenefile::readDocument(file, document)) return Node::create();
    stack.push_back(file);
    Node* root = scenefile::SceneNodeBuilder(file).build(document["root"]);
    stack.pop_back();
    return root;
}

Timeline* SceneFileReader::createTimeline(const std::string& file) {
    json document;
    if (!scenefile::readDocument(file, document)) return Timeline::create();
    auto it = document.find("timeline");
    if (it == document.end()) return Timeline::create();
    const json& timeline = *it;
    if (!timeline.is_object()) {
        Log::write("scene", file + ": timeline is not an object; empty timeline used");
        return Timeline::create();
    }
    int duration = 0;
    float frameRate = 60;
    if (auto d = timeline.find("duration"); d != timeline.end()) {
        if (d->is_number_integer() && d->get<int>() >= 0) duration = d->get<int>();
        else Log::write("scene", file + ": timeline.duration: not a frame count; 0 used");
    }
    if (auto r = timeline.find("frameRate"); r != timeline.end()) {
        if (r->is_number() && r->get<float>() > 0) frameRate = r->get<float>();
        else Log::write("scene", file + ": timeline.frameRate: not a positive number; 60 used");
    }
    Timeline* result = Timeline::create(duration, frameRate);
    readTracks(file, timeline, document["root"], result);
    return result;
}

}  // namespace engine
