/*
 * Turns one parsed scene object into a tree of live nodes, recursing from the root through
 * "children". For each node the type decides what is created, the shared fields are applied on
 * top, and then the children are built and attached. A "SceneFile" node hands over to
 * SceneFileReader while the outer tree is still being built, so the depth and node count live in
 * file-level variables that span nested files; they have no locking, so loads must not overlap on
 * several threads. The field readers return true only after storing a value, which lets callers
 * preset a default and call a setter only on success.
 */
#include "engine/scenefile/SceneNodeBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/JsonInput.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/storage/FileUtils.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "engine/ui/LoadingBar.h"

namespace engine::scenefile {

using nlohmann::json;

namespace {

// Clamps before the cast, because converting a float outside 0..255 to uint8_t is undefined. The
// fraction is dropped: 300 gives 255, -5 gives 0 and 12.7 gives 12.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// Ranges of the numbers a scene file may hold: wide enough for any layout, narrow enough that
// sums and products of them stay far inside an int and a float.
constexpr double kMaxCoordinate = 1e6;  // positions, sizes, rotations, anchors
constexpr int kMaxTagOrZ = 1000000;
constexpr double kMaxFontSize = 1000;
constexpr double kMaxScale = 1e4;

// How many nodes deep a tree may go, nested scene files included: children beyond are not built.
constexpr int kMaxNodeDepth = 100;
int g_depth = 0;  // nodes being built right now, outermost first (over nested files too)

// How many nodes one load may build, nested scene files included: the game's largest screen has a
// few hundred, and a tree of hundreds of thousands would slow every frame of the screen.
std::size_t g_nodes = 0;      // nodes built by the load in progress
bool g_nodesLogged = false;   // its "too many nodes" line was written

// std::to_string prints six decimals, so trailing zeros go first and then a bare dot. 1000 becomes
// "1000.000000", then "1000.", then "1000"; the dot stops the trimming before it reaches the zeros
// of the whole part.
std::string rangeText(double low, double high) {
    auto text = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    return text(low) + ".." + text(high);
}

}  // namespace

// An empty field leaves out the dot, for faults that concern the whole node rather than one of its
// fields.
void SceneNodeBuilder::fault(const std::string& path, const std::string& field, const std::string& problem) const {
    Log::write("scene", _file + ": " + path + (field.empty() ? "" : "." + field) + ": " + problem);
}

// Both numbers are read into locals first, so x and y change together or not at all: [5, "a"]
// leaves both as the caller set them. An absent field returns false without a log line.
bool SceneNodeBuilder::readVec2(const json& in, const char* field, const std::string& path, float& x, float& y,
                                double low, double high) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    float a = 0, b = 0;
    // Stands for a value that is no array, or an array without exactly two elements; it is
    // replaced once the first number is tried.
    JsonInput::Result result = JsonInput::Result::WrongKind;
    if (it->is_array() && it->size() == 2) {
        result = JsonInput::toFloat((*it)[0], low, high, a);
        if (result == JsonInput::Result::Ok) result = JsonInput::toFloat((*it)[1], low, high, b);
    }
    if (result != JsonInput::Result::Ok) {
        fault(path, field, JsonInput::problem(result, *it, "[x, y] in " + rangeText(low, high)) + "; default kept");
        return false;
    }
    x = a;
    y = b;
    return true;
}

// The caller's variable goes straight to JsonInput::toFloat, so "default kept" holds only as long
// as toFloat leaves its output alone on failure. readInt relies on toInt in the same way.
bool SceneNodeBuilder::readNumber(const json& in, const char* field, const std::string& path, float& value,
                                  double low, double high) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    const JsonInput::Result result = JsonInput::toFloat(*it, low, high, value);
    if (result != JsonInput::Result::Ok) {
        fault(path, field, JsonInput::problem(result, *it, "a number in " + rangeText(low, high)) + "; default kept");
        return false;
    }
    return true;
}

bool SceneNodeBuilder::readInt(const json& in, const char* field, const std::string& path, int& value, int low,
                               int high) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    const JsonInput::Result result = JsonInput::toInt(*it, low, high, value);
    if (result != JsonInput::Result::Ok) {
        fault(path, field, JsonInput::problem(result, *it, "an integer in " + rangeText(low, high)) + "; default kept");
        return false;
    }
    return true;
}

// An empty string counts as present and returns true. A false result does not tell an absent field
// from one of the wrong kind; only the log line does.
bool SceneNodeBuilder::readString(const json& in, const char* field, const std::string& path,
                                  std::string& value) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    if (!it->is_string()) {
        fault(path, field, JsonInput::problem(JsonInput::Result::WrongKind, *it, "a string") + "; default kept");
        return false;
    }
    value = it->get<std::string>();
    return true;
}

// The name is checked in a local before it is handed out, so a refused name never reaches the
// caller, whose variable keeps its earlier content.
bool SceneNodeBuilder::readName(const json& in, const char* field, const std::string& path, std::string& value) const {
    std::string name;
    if (!readString(in, field, path, name)) return false;
    if (!FileUtils::isResourceName(name)) {
        fault(path, field, "\"" + name + "\" is not a name inside the resource folder; refused");
        return false;
    }
    value = name;
    return true;
}

// Depth 0 marks a new load. In a nested call the "SceneFile" node has already been counted, so the
// decrement cannot go below zero: with 7 nodes counted it drops to 6, and buildNode brings it back
// to 7 for the nested root.
Node* SceneNodeBuilder::build(const json& root) {
    if (g_depth == 0) {  // the outermost file of a load (nested files are built while its nodes are)
        g_nodes = 0;
        g_nodesLogged = false;
    } else {
        --g_nodes;  // a nested file's root takes the place of its "SceneFile" node, counted already
    }
    // Paths start again at "root" in each file; fault puts the builder's own file name in front,
    // which tells them apart.
    return buildNode(root, "root");
}

Node* SceneNodeBuilder::buildNode(const json& in, const std::string& path) {
    // Counted before creation, so a plain node used as a fallback takes up the budget like any
    // other.
    ++g_nodes;
    std::string type;
    if (!readString(in, "type", path, type)) fault(path, "type", "missing; plain node used");
    Node* node = createOfType(in, type, path);
    // Only plain nodes take "size" from the file; the other kinds keep the size they were created
    // with. Asking the node for its type name also covers a plain node that was made in place of
    // an unknown type or a failed label.
    const bool ownSize = type == "Node" || type.empty() || node->getTypeName() == std::string("Node");
    // For a "SceneFile" node this is a second pass over the nested root: its own fields were
    // applied while the nested file was built, and those of the outer object now override them.
    // Fields absent here keep the nested values.
    applyCommon(node, in, path, ownSize);

    auto children = in.find("children");
    if (children == in.end()) return node;
    if (!children->is_array()) {
        fault(path, "children", JsonInput::problem(JsonInput::Result::WrongKind, *children, "an array") +
                                    "; no children loaded");
        return node;
    }
    // At this point g_depth equals the number of ancestors of the node. A node with 100 ancestors
    // is therefore still built, but its own children are not. An empty array loses nothing and is
    // not reported.
    if (!children->empty() && g_depth >= kMaxNodeDepth) {
        fault(path, "children", "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + "; children not loaded");
        return node;
    }
    ++g_depth;
    // Lowers the depth on every way out of the function, exceptions included. If the count stayed
    // raised, build would take the next load for a nested file and would not reset the node count.
    struct Leave {
        ~Leave() { --g_depth; }
    } leave;
    for (std::size_t i = 0; i < children->size(); ++i) {
        const json& child = (*children)[i];
        // Read before the object check so that a skipped child can be named in the log too. The
        // index keeps siblings with equal or missing names apart, as in "root/[2]".
        std::string childName = JsonInput::stringOr(child, "name", "");
        std::string childPath = path + "/" + childName + "[" + std::to_string(i) + "]";
        if (!child.is_object()) {
            fault(childPath, "", "not an object; skipped");
            continue;
        }
        // Once the limit is reached, the loops of the ancestors stop here as well when they come
        // to their next child. The flag keeps them quiet, so one load logs the limit once.
        if (g_nodes >= kMaxNodes) {
            if (!g_nodesLogged)
                fault(childPath, "", "more than " + std::to_string(kMaxNodes) +
                                         " nodes in one scene (nested files included); this node and the rest not built");
            g_nodesLogged = true;
            break;
        }
        // The draw order is an argument of addChild, so it is read here and not in applyCommon. A
        // "z" on the root of a file has no effect; for a nested file the one on its "SceneFile"
        // node counts.
        int z = 0;
        readInt(child, "z", childPath, z, -kMaxTagOrZ, kMaxTagOrZ);
        node->addChild(buildNode(child, childPath), z);
    }
    return node;
}

// Where creation of a label, number label or loading bar fails, a plain node takes its place, so
// the shared fields and the children still have something to attach to.
Node* SceneNodeBuilder::createOfType(const json& in, const std::string& type, const std::string& path) {
    if (type == "Node" || type.empty()) return Node::create();
    if (type == "SceneFile") {
        std::string file;
        if (!readName(in, "file", path, file)) {
            fault(path, "file", "missing; empty node used");
            return Node::create();
        }
        return SceneFileReader::createNode(file);
    }
    if (type == "Sprite") {
        std::string file;
        // The result is not tested: an absent or refused name leaves file empty, and
        // Sprite::create receives it that way.
        readName(in, "file", path, file);
        return Sprite::create(file);
    }
    if (type == "Text") {
        std::string text, font;
        float fontSize = 20, w = 0, h = 0;
        readString(in, "text", path, text);
        readName(in, "font", path, font);
        readNumber(in, "fontSize", path, fontSize, 0, kMaxFontSize);
        readVec2(in, "dimensions", path, w, h, 0, Image::kMaxSide);
        std::string hAlign = "left", vAlign = "top";
        readString(in, "hAlign", path, hAlign);
        readString(in, "vAlign", path, vAlign);
        Color4B textColor(255, 255, 255, 255);
        if (auto c = in.find("textColor"); c != in.end()) {
            uint8_t rgba[4];
            if (readColor(*c, rgba, 4))
                textColor = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
            else
                fault(path, "textColor", JsonInput::problem(JsonInput::Result::WrongKind, *c, "[r, g, b, a]") + "; white used");
        }
        // A word that is not recognised falls through to left or top without a log line, unlike
        // the direction of a loading bar below.
        TextHAlignment ha = hAlign == "center" ? TextHAlignment::CENTER
                            : hAlign == "right" ? TextHAlignment::RIGHT : TextHAlignment::LEFT;
        TextVAlignment va = vAlign == "center" ? TextVAlignment::CENTER
                            : vAlign == "bottom" ? TextVAlignment::BOTTOM : TextVAlignment::TOP;
        Label* label = Label::createWithTTF(text, font, fontSize, Size(w, h), ha, va);
        if (!label) {
            fault(path, "font", "label could not be created; empty node used");
            return Node::create();
        }
        label->setTextColor(textColor);
        return label;
    }
    if (type == "NumberLabel") {
        std::string text, charMap, startChar = "0";
        int itemWidth = 0, itemHeight = 0;
        readString(in, "text", path, text);
        readName(in, "charMap", path, charMap);
        readInt(in, "itemWidth", path, itemWidth, 0, NumberLabel::kMaxCellSize);
        readInt(in, "itemHeight", path, itemHeight, 0, NumberLabel::kMaxCellSize);
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused as
        // well. An empty string must be caught too, because startChar[0] is passed on as the
        // character.
        if (readString(in, "startChar", path, startChar) && startChar.size() != 1) {
            fault(path, "startChar", "expected one character; \"0\" used");
            startChar = "0";
        }
        NumberLabel* label = NumberLabel::create(text, charMap, itemWidth, itemHeight, startChar[0]);
        if (!label) {
            fault(path, "charMap", "number label could not be created; empty node used");
            return Node::create();
        }
        return label;
    }
    if (type == "LoadingBar") {
        std::string file, direction = "left";
        float percent = 100;
        readName(in, "file", path, file);
        // The wide range lets slight overshoots pass without a fault: 150 is accepted here and
        // clamped to 100 at creation.
        readNumber(in, "percent", path, percent, -kMaxCoordinate, kMaxCoordinate);
        if (readString(in, "direction", path, direction) && direction != "left" && direction != "right") {
            fault(path, "direction", "expected \"left\" or \"right\"; \"left\" used");
            direction = "left";
        }
        LoadingBar* bar = LoadingBar::create(file, std::clamp(percent, 0.0f, 100.0f));
        if (!bar) {
            fault(path, "file", "loading bar could not be created; empty node used");
            return Node::create();
        }
        bar->setDirection(direction == "right" ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
        return bar;
    }
    // A missing type never gets here, since the empty string returned at the top; buildNode has
    // already logged it.
    fault(path, "type", "unknown type \"" + type + "\"; plain node used");
    return Node::create();
}

// The output is filled as the numbers are read, so after a false result it may be partly written
// and must not be used. The caller provides room for as many bytes as channels.
bool SceneNodeBuilder::readColor(const json& in, uint8_t* out, std::size_t channels) {
    if (!in.is_array() || in.size() != channels) return false;
    for (std::size_t i = 0; i < channels; ++i) {
        float v = 0;
        if (JsonInput::toFloat(in[i], -kMaxCoordinate, kMaxCoordinate, v) != JsonInput::Result::Ok) return false;
        out[i] = toByte(v);
    }
    return true;
}

// Each setter runs only when its field was read, so whatever the creation step gave the node
// survives when the file says nothing. x and y are reused between fields, which works because they
// are looked at only after a successful read.
void SceneNodeBuilder::applyCommon(Node* node, const json& in, const std::string& path, bool ownSize) {
    std::string name;
    if (readString(in, "name", path, name)) node->setName(name);
    int tag = 0;
    if (readInt(in, "tag", path, tag, -kMaxTagOrZ, kMaxTagOrZ)) node->setTag(tag);
    float x = 0, y = 0;
    if (ownSize && readVec2(in, "size", path, x, y, 0, kMaxCoordinate)) node->setContentSize(Size(x, y));
    if (readVec2(in, "anchor", path, x, y, -kMaxCoordinate, kMaxCoordinate)) node->setAnchorPoint(Vec2(x, y));
    if (readVec2(in, "position", path, x, y, -kMaxCoordinate, kMaxCoordinate)) node->setPosition(x, y);
    // A single number scales both axes and a pair scales them separately. Any other kind goes to
    // readVec2, which logs it.
    if (auto s = in.find("scale"); s != in.end()) {
        if (s->is_number()) {
            if (readNumber(in, "scale", path, x, -kMaxScale, kMaxScale)) node->setScale(x);
        } else if (readVec2(in, "scale", path, x, y, -kMaxScale, kMaxScale)) {
            node->setScale(x, y);
        }
    }
    float value = 0;
    if (readNumber(in, "rotation", path, value, -kMaxCoordinate, kMaxCoordinate)) node->setRotation(value);
    int opacity = 255;
    // Values just outside 0..255 are clamped without a fault, so 300 becomes 255 and -20 becomes
    // 0; only numbers beyond the integer range above are reported.
    if (readInt(in, "opacity", path, opacity, -kMaxTagOrZ, kMaxTagOrZ)) node->setOpacity(toByte(static_cast<float>(opacity)));
    if (auto v = in.find("visible"); v != in.end()) {
        if (v->is_boolean()) node->setVisible(v->get<bool>());
        else fault(path, "visible", JsonInput::problem(JsonInput::Result::WrongKind, *v, "true or false") + "; default kept");
    }
    if (auto c = in.find("color"); c != in.end()) {
        uint8_t rgb[3];
        if (readColor(*c, rgb, 3)) node->setColor(Color3B(rgb[0], rgb[1], rgb[2]));
        else fault(path, "color", JsonInput::problem(JsonInput::Result::WrongKind, *c, "[r, g, b]") + "; default kept");
    }
}

}  // namespace engine::scenefile
