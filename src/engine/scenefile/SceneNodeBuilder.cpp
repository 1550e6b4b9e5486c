#include "engine/scenefile/SceneNodeBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "engine/ui/LoadingBar.h"

namespace engine::scenefile {

using nlohmann::json;

namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

}  // namespace

void SceneNodeBuilder::fault(const std::string& path, const std::string& field, const std::string& problem) const {
    Log::write("scene", _file + ": " + path + (field.empty() ? "" : "." + field) + ": " + problem);
}

bool SceneNodeBuilder::readVec2(const json& in, const char* field, const std::string& path, float& x,
                                float& y) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        fault(path, field, "expected [x, y]; default kept");
        return false;
    }
    x = (*it)[0].get<float>();
    y = (*it)[1].get<float>();
    return true;
}

bool SceneNodeBuilder::readNumber(const json& in, const char* field, const std::string& path, float& value) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    if (!it->is_number()) {
        fault(path, field, "expected a number; default kept");
        return false;
    }
    value = it->get<float>();
    return true;
}

bool SceneNodeBuilder::readInt(const json& in, const char* field, const std::string& path, int& value) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    if (!it->is_number_integer()) {
        fault(path, field, "expected an integer; default kept");
        return false;
    }
    value = it->get<int>();
    return true;
}

bool SceneNodeBuilder::readString(const json& in, const char* field, const std::string& path,
                                  std::string& value) const {
    auto it = in.find(field);
    if (it == in.end()) return false;
    if (!it->is_string()) {
        fault(path, field, "expected a string; default kept");
        return false;
    }
    value = it->get<std::string>();
    return true;
}

Node* SceneNodeBuilder::build(const json& root) { return buildNode(root, "root"); }

Node* SceneNodeBuilder::buildNode(const json& in, const std::string& path) {
    std::string type;
    if (!readString(in, "type", path, type)) fault(path, "type", "missing; plain node used");
    Node* node = createOfType(in, type, path);
    const bool ownSize = type == "Node" || type.empty() || node->getTypeName() == std::string("Node");
    applyCommon(node, in, path, ownSize);

    auto children = in.find("children");
    if (children == in.end()) return node;
    if (!children->is_array()) {
        fault(path, "children", "expected an array; no children loaded");
        return node;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        const json& child = (*children)[i];
        std::string childName = child.is_object() ? child.value("name", std::string()) : std::string();
        std::string childPath = path + "/" + childName + "[" + std::to_string(i) + "]";
        if (!child.is_object()) {
            fault(childPath, "", "not an object; skipped");
            continue;
        }
        int z = 0;
        readInt(child, "z", childPath, z);
        node->addChild(buildNode(child, childPath), z);
    }
    return node;
}

Node* SceneNodeBuilder::createOfType(const json& in, const std::string& type, const std::string& path) {
    if (type == "Node" || type.empty()) return Node::create();
    if (type == "SceneFile") {
        std::string file;
        if (!readString(in, "file", path, file)) {
            fault(path, "file", "missing; empty node used");
            return Node::create();
        }
        return SceneFileReader::createNode(file);
    }
    if (type == "Sprite") {
        std::string file;
        readString(in, "file", path, file);
        return Sprite::create(file);
    }
    if (type == "Text") {
        std::string text, font;
        float fontSize = 20, w = 0, h = 0;
        readString(in, "text", path, text);
        readString(in, "font", path, font);
        readNumber(in, "fontSize", path, fontSize);
        readVec2(in, "dimensions", path, w, h);
        std::string hAlign = "left", vAlign = "top";
        readString(in, "hAlign", path, hAlign);
        readString(in, "vAlign", path, vAlign);
        Color4B textColor(255, 255, 255, 255);
        if (auto c = in.find("textColor"); c != in.end()) {
            if (c->is_array() && c->size() == 4 && std::all_of(c->begin(), c->end(), [](const json& v) { return v.is_number(); }))
                textColor = Color4B(toByte((*c)[0].get<float>()), toByte((*c)[1].get<float>()),
                                    toByte((*c)[2].get<float>()), toByte((*c)[3].get<float>()));
            else
                fault(path, "textColor", "expected [r, g, b, a]; white used");
        }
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
        readString(in, "charMap", path, charMap);
        readInt(in, "itemWidth", path, itemWidth);
        readInt(in, "itemHeight", path, itemHeight);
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
        readString(in, "file", path, file);
        readNumber(in, "percent", path, percent);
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
    fault(path, "type", "unknown type \"" + type + "\"; plain node used");
    return Node::create();
}

void SceneNodeBuilder::applyCommon(Node* node, const json& in, const std::string& path, bool ownSize) {
    std::string name;
    if (readString(in, "name", path, name)) node->setName(name);
    int tag = 0;
    if (readInt(in, "tag", path, tag)) node->setTag(tag);
    float x = 0, y = 0;
    if (ownSize && readVec2(in, "size", path, x, y)) node->setContentSize(Size(x, y));
    if (readVec2(in, "anchor", path, x, y)) node->setAnchorPoint(Vec2(x, y));
    if (readVec2(in, "position", path, x, y)) node->setPosition(x, y);
    if (auto s = in.find("scale"); s != in.end()) {
        if (s->is_number()) node->setScale(s->get<float>());
        else if (readVec2(in, "scale", path, x, y)) node->setScale(x, y);
    }
    float value = 0;
    if (readNumber(in, "rotation", path, value)) node->setRotation(value);
    int opacity = 255;
    if (readInt(in, "opacity", path, opacity)) node->setOpacity(toByte(static_cast<float>(opacity)));
    if (auto v = in.find("visible"); v != in.end()) {
        if (v->is_boolean()) node->setVisible(v->get<bool>());
        else fault(path, "visible", "expected true or false; default kept");
    }
    if (auto c = in.find("color"); c != in.end()) {
        if (c->is_array() && c->size() == 3 && std::all_of(c->begin(), c->end(), [](const json& v) { return v.is_number(); }))
            node->setColor(Color3B(toByte((*c)[0].get<float>()), toByte((*c)[1].get<float>()), toByte((*c)[2].get<float>())));
        else
            fault(path, "color", "expected [r, g, b]; default kept");
    }
}

}  // namespace engine::scenefile
