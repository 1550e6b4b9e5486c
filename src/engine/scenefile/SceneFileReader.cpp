/*
 * Turns a JSON scene document into a node tree or into the timeline that animates it. Both entry
 * points read and check the file through readDocument and fall back to an empty node or an empty
 * timeline when it is refused. createNode guards against cycles and deep nesting with a shared
 * stack of files in progress, then hands "root" to SceneNodeBuilder. createTimeline builds no
 * nodes: it walks the same JSON tree to turn ids into paths of name and rank, and its tracks carry
 * those paths. The paths only fit if the JSON walk orders siblings as the built tree does.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/JsonInput.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneNodeBuilder.h"
#include "engine/scenefile/Timeline.h"

#include "engine/storage/FileUtils.h"

namespace engine {

using nlohmann::json;

namespace scenefile {

// On true, the document is an object whose "root" is an object, and both callers index "root"
// relying on that. On false the reason has been logged and the document may hold anything, so
// callers must not read from it.
bool readDocument(const std::string& file, json& document) {
    std::string text;
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        Log::write("scene", file + ": " + FileUtils::getInstance()->whyNotFound(file));
        return false;
    }
    text = FileUtils::getInstance()->getStringFromFile(file);  // logs a file it cannot read itself
    std::string error;
    if (!JsonInput::parse(text, document, error)) {
        Log::write("scene", file + ": " + error);
        return false;
    }
    // The order of the tests matters: operator[] throws on a value such as an array, and on a
    // non-const object it would insert a missing key as null. A "format" of another type compares
    // unequal and is refused without an exception.
    if (!document.is_object() || !document.contains("format") || document["format"] != "mv-scene") {
        Log::write("scene", file + ": not a scene file (\"format\" must be \"mv-scene\")");
        return false;
    }
    // The comparison is numeric, so 1 and 1.0 both pass while the string "1" does not.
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

// How many scene files may be loading inside each other (a chain of distinct files, each nesting the next).
constexpr std::size_t kMaxNestedFiles = 16;

// Files being loaded right now, outermost first: a nested file already on this stack is a cycle.
std::vector<std::string>& loadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// ---- timeline ---------------------------------------------------------------------------------

// Children in draw order: stable by z, then file order (what Node's sort produces on load).
std::vector<const json*> childrenInDrawOrder(const json& node) {
    // The pointers refer into the caller's document, so they hold only while it is alive and
    // unmodified. Children that are not objects are dropped here and so take no rank in
    // collectIds.
    std::vector<const json*> children;
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return children;
    for (const json& child : *it) if (child.is_object()) children.push_back(&child);
    // The builder logs a bad "z"; here it only has to give the same order (0 for a bad one).
    auto z = [](const json* n) {
        int value = 0;
        auto f = n->find("z");
        if (f != n->end()) JsonInput::toInt(*f, -1000000, 1000000, value);
        return value;
    };
    // Stability keeps file order among equal z: children A, B, C with z 5, 0, 5 come out as B, A,
    // C.
    std::stable_sort(children.begin(), children.end(), [&](const json* a, const json* b) { return z(a) < z(b); });
    return children;
}

// Walks the tree depth first and records, for each string id, the steps from the root down to its
// node; an id on the root itself gets an empty path. `path` is a shared scratch buffer that is
// back to its incoming state on return. Only "children" arrays are followed, so ids inside a
// nested scene file are not found.
void collectIds(const json& node, std::vector<Timeline::PathStep>& path,
                std::unordered_map<std::string, std::vector<Timeline::PathStep>>& ids) {
    auto id = node.find("id");
    // emplace does not overwrite, so of several nodes with the same id the first one met in this
    // walk wins.
    if (id != node.end() && id->is_string()) ids.emplace(id->get<std::string>(), path);
    std::unordered_map<std::string, int> ranks;
    for (const json* child : childrenInDrawOrder(node)) {
        std::string name = JsonInput::stringOr(*child, "name", "");
        // The rank counts earlier siblings of the same name in draw order, starting at 0. Siblings
        // drawn as "a", "b", "a" get ("a", 0), ("b", 0) and ("a", 1), which keeps paths distinct
        // even when names repeat or are missing.
        path.emplace_back(name, ranks[name]++);
        collectIds(*child, path, ids);
        path.pop_back();
    }
}

// Matches the name exactly, including case; `property` is left untouched when nothing matches.
bool readProperty(const std::string& name, Timeline::Property& property) {
    static const std::pair<const char*, Timeline::Property> table[] = {
        {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
        {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
        {"visible", Timeline::Property::Visible},   {"file", Timeline::Property::File},
    };
    for (const auto& [key, value] : table) if (name == key) { property = value; return true; }
    return false;
}

// A missing "ease" counts as success and leaves the key's default. False means a value was given
// but not understood; `ease` is unchanged then too, and the caller logs it but keeps the key.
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

// Values a key may hold: as wide as node fields in the tree, so interpolating stays finite.
constexpr double kMaxKeyValue = 1e6;

bool keyNumber(const json& v, float& out) {
    return JsonInput::toFloat(v, -kMaxKeyValue, kMaxKeyValue, out) == JsonInput::Result::Ok;
}

// Can fail after x has been written, so the caller must discard the key when this returns false.
bool keyPair(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    return keyNumber(v[0], out.x) && keyNumber(v[1], out.y);
}

// Stores the value in the form its property needs: numbers go into key.value, a file name into
// key.file. A scale of 2 becomes (2, 2) and [2, 3] stays (2, 3); rotation and opacity use x alone;
// visible becomes 1 or 0 in x.
bool readKeyValue(const json& v, Timeline::Property property, Timeline::Key& key) {
    switch (property) {
    case Timeline::Property::Position: return keyPair(v, key.value);
    case Timeline::Property::Scale:
        if (v.is_number()) {
            if (!keyNumber(v, key.value.x)) return false;
            key.value.y = key.value.x;
            return true;
        }
        return keyPair(v, key.value);
    case Timeline::Property::Rotation:
    case Timeline::Property::Opacity:
        key.value.y = 0;
        return keyNumber(v, key.value.x);
    case Timeline::Property::Visible:
        if (!v.is_boolean()) return false;
        key.value = Vec2(v.get<bool>() ? 1.0f : 0.0f, 0);
        return true;
    case Timeline::Property::File:
        if (!v.is_string() || !FileUtils::isResourceName(v.get<std::string>())) return false;
        key.file = v.get<std::string>();
        return true;
    }
    return false;
}

// Adds the readable tracks to `result`, whose duration must already be set because it bounds the
// frames accepted. Faults are contained: a bad key costs that key, a bad track costs that track,
// and the rest still load.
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
        // `in` is const, and operator[] on a const object requires the key to exist, so contains
        // has to be tested first.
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
            if (!kin.is_object() || !kin.contains("frame")) {
                Log::write("scene", kwhere + ".frame: missing; key skipped");
                continue;
            }
            // Both ends are allowed: with a duration of 60, frames 0 and 60 are kept and 61 is
            // skipped.
            const JsonInput::Result frame = JsonInput::toInt(kin["frame"], 0, result->getDuration(), key.frame);
            if (frame != JsonInput::Result::Ok) {
                Log::write("scene", kwhere + ".frame: " +
                                        JsonInput::problem(frame, kin["frame"],
                                                           "a frame in 0.." + std::to_string(result->getDuration())) +
                                        "; key skipped");
                continue;
            }
            if (!kin.contains("value") || !readKeyValue(kin["value"], track.property, key)) {
                Log::write("scene", kwhere + ".value: missing, of the wrong kind or out of range; key skipped");
                continue;
            }
            if (!readEase(kin, key.ease)) Log::write("scene", kwhere + ".ease: unknown easing; linear used");
            track.keys.push_back(std::move(key));
        }
        // Keys go in as the file orders them, with no sorting here, and a track whose keys were
        // all skipped is still added, empty.
        result->addTrack(std::move(track));
    }
}

}  // namespace

// Building the tree can come back here for a nested file, so the stack holds the chain of files
// from the outermost to this one.
Node* SceneFileReader::createNode(const std::string& file) {
    auto& stack = loadingStack();
    // The same file however it is spelled ("a/../x.csb", a full path): compared where it lies.
    const std::string resolved = FileUtils::getInstance()->fullPathForFilename(file);
    const std::string& place = resolved.empty() ? file : resolved;
    if (std::find(stack.begin(), stack.end(), place) != stack.end()) {
        Log::write("scene", file + ": includes itself through nested scene files; empty node used");
        return Node::create();
    }
    // With 16 files already in progress, a 17th is refused before it is read.
    if (stack.size() >= kMaxNestedFiles) {
        Log::write("scene", file + ": scene files nested more than " + std::to_string(kMaxNestedFiles) +
                                " deep; empty node used");
        return Node::create();
    }
    json document;
    if (!scenefile::readDocument(file, document)) return Node::create();
    // Pushed only after the document has been accepted, so the early returns above have nothing to
    // undo. The pop after building lets one scene include the same file twice side by side; only a
    // file inside itself is a cycle.
    stack.push_back(place);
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
        const JsonInput::Result read = JsonInput::toInt(*d, 0, Timeline::kMaxFrames, duration);
        if (read != JsonInput::Result::Ok)
            Log::write("scene", file + ": timeline.duration: " +
                                    JsonInput::problem(read, *d, "a frame count in 0.." + std::to_string(Timeline::kMaxFrames)) +
                                    "; 0 used");
    }
    if (auto r = timeline.find("frameRate"); r != timeline.end()) {
        const JsonInput::Result read = JsonInput::toFloat(*r, 0, Timeline::kMaxFrameRate, frameRate);
        // A rate of 0 lies within the range given to toFloat and is caught by the second test. The
        // rate may already have been overwritten by then, hence the explicit reset to 60.
        if (read != JsonInput::Result::Ok || frameRate <= 0) {
            frameRate = 60;
            Log::write("scene", file + ": timeline.frameRate: " +
                                    JsonInput::problem(JsonInput::Result::OutOfRange, *r,
                                                       "a positive number up to " + std::to_string(int(Timeline::kMaxFrameRate))) +
                                    "; 60 used");
        }
    }
    // Duration and rate have to be settled before this point, since readTracks checks frames
    // against the new timeline's duration.
    Timeline* result = Timeline::create(duration, frameRate);
    readTracks(file, timeline, document["root"], result);
    return result;
}

}  // namespace engine
