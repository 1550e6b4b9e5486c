#include "support/SafeAreaCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;
using Box = SafeAreaCheck::Box;

// The root scene's children in the order the game adds them.
constexpr std::size_t kMainLayer = 0, kButtonLayer = 1, kUiLayer = 2, kEffectLayer = 4;

bool shown(const Json& node) { return node.value("visible", false) && node.value("opacity", 0) > 0; }

Box boxOf(const Json& node) {
    const Json& b = node["box"];
    return Box{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return Box{x0, y0, x1 - x0, y1 - y0};
}

Box intersect(const Box& a, const Box& b) {
    if (b.empty()) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return Box{};
    return Box{x0, y0, x1 - x0, y1 - y0};
}

bool drawsSomething(const Json& node) {
    const std::string type = node.value("type", "");
    return type == "Sprite" || type == "Label" || type == "NumberLabel" || type == "LoadingBar" ||
           type == "MenuItemImage";
}

// What a shown node and its shown descendants draw, as one box.
Box visualBox(const Json& node) {
    if (!shown(node)) return Box{};
    Box box = drawsSomething(node) ? boxOf(node) : Box{};
    for (const Json& child : node["children"]) box = unite(box, visualBox(child));
    return box;
}

// A node's drawing as if it were shown (for members of a group that show one at a time).
Box placedBox(const Json& node) {
    Json copy = node;
    copy["visible"] = true;
    copy["opacity"] = 255;
    return visualBox(copy);
}

std::string label(const Json& node) {
    std::string name = node.value("name", "");
    if (name.empty()) name = node.value("type", "?");
    const int tag = node.value("tag", -1);
    if (tag >= 0) name += "#" + std::to_string(tag);
    return name;
}

std::string describe(const Box& b) {
    std::ostringstream out;
    out << "[" << std::lround(b.x) << ", " << std::lround(b.y) << ", " << std::lround(b.w) << " x " << std::lround(b.h)
        << "]";
    return out.str();
}

}  // namespace

float SafeAreaCheck::overlap(const Box& a, const Box& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0) return 0;
    const float smaller = std::min(a.area(), b.area());
    return smaller > 0 ? w * h / smaller : 0;
}

SafeAreaCheck::SafeAreaCheck(const Json& dump, const std::string& where) : _where(where) {
    const Json& scene = dump["scene"];
    const Box window = boxOf(scene);
    _width = window.w;
    _height = window.h;
    const Json& layers = scene["children"];
    if (layers.size() <= kEffectLayer) {
        _faults.push_back(where + ": the root scene lacks its layers");
        return;
    }
    // What the screen may draw in: the main layer's rectangle (narrower than the window while the
    // screen shrinks above a banner; it is clipped to it).
    _screenArea = boxOf(layers[kMainLayer]).empty() ? window : intersect(boxOf(layers[kMainLayer]), window);
    collectCovers(scene);
    for (std::size_t layer : {kMainLayer, kUiLayer})
        if (shown(layers[layer])) collectMustSee(layers[layer], layer == kMainLayer ? "MainLayer" : "UiLayer", 0);
    for (const Json& child : layers[kEffectLayer]["children"]) {
        const std::string name = child.value("name", "");
        if (shown(child) && name.size() > 5 && name.compare(name.size() - 5, 5, "_head") == 0)
            _hands.push_back({"EffectLayer/" + label(child), visualBox(child)});
    }
    check();
}

void SafeAreaCheck::collectCovers(const Json& scene) {
    const Json& bar = scene["children"][kButtonLayer];
    if (shown(bar)) {
        // The menus' buttons, and the more-games button (a view of its own).
        for (const Json& child : bar["children"]) {
            if (!shown(child)) continue;
            if (child.value("type", "") == "Menu") {
                for (const Json& item : child["children"])
                    if (shown(item)) _covers.push_back({"ButtonLayer/" + label(item), visualBox(item)});
            } else {
                _covers.push_back({"ButtonLayer/" + label(child), visualBox(child)});
            }
        }
    }
    for (const Json& child : scene["children"])
        if (child.value("name", "") == "zhuui_view" && shown(child))
            _covers.push_back({"coin counter", visualBox(child)});
}

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Elements found by their own name: the map's stops and their numbers, speech, wish and thought
// bubbles, progress meters, the letter and the checklist, the travel stop's camera.
bool isNamedElement(const std::string& name) {
    static const char* const kNames[] = {"step", "level", "duihua", "shiwu_xiangfa", "jindu", "guke_xin",
                                         "paizhao", "xinfeng", "qingdan"};
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}

// Groups whose every shown child is an element: shelf items, lost items, wish bubbles, the
// flight tray's categories, the pages of a tool panel.
bool isElementGroup(const std::string& name) {
    if (name == "wupin" || name == "shiwu" || name == "xiangfa" || name == "leibie") return true;
    return name.size() > 4 && name.compare(0, 4, "tool") == 0 && std::isdigit(static_cast<unsigned char>(name[4]));
}

}  // namespace

void SafeAreaCheck::collectMustSee(const Json& node, const std::string& path, int depth) {
    if (!shown(node) || depth > 60) return;
    const std::string here = depth == 0 ? path : path + "/" + label(node);
    const std::string name = node.value("name", ""), type = node.value("type", "");
    if (endsWith(type, "ListIconView")) {
        // Only the part of an item that its table shows (the table clips scrolled items).
        const Box box = intersect(visualBox(node), _clip);
        if (!box.empty()) _mustSee.push_back({here, box});
        return;
    }
    if (type == "TableView") {
        const Box outer = _clip;
        _clip = boxOf(node);
        for (const Json& child : node["children"]) collectMustSee(child, here, depth + 1);
        _clip = outer;
        return;
    }
    if (endsWith(type, "ListView")) {
        const std::size_t first = _lists.size();
        for (const Json& child : node["children"]) collectLists(child);
        for (std::size_t i = first; i < _lists.size(); ++i) _panels.push_back(visualBox(node));
    }
    if (isNamedElement(name)) _mustSee.push_back({here, visualBox(node)});
    const bool group = isElementGroup(name), shelf = name == "kuang";
    const bool page = group && name.compare(0, 4, "tool") == 0;
    for (const Json& child : node["children"]) {
        const std::string childName = child.value("name", "");
        if (group && childName != "yingzi") {
            // Hidden members count too: each shows in its place at some moment of the screen.
            Element element{here + "/" + label(child), placedBox(child)};
            if (page && _paged) element.box.x -= boxOf(node).x - _pageLeft;  // as when its page shows
            if (!element.box.empty()) _mustSee.push_back(element);
            if (page) {
                _tools.push_back(element);
                _toolAreas.push_back(_panelArea);
            }
            if (name == "shiwu") _lostItems.push_back(element);
        }
        if (childName == "shiwu_xiangfa") _thoughts.push_back({here + "/" + label(child), placedBox(child)});
        if (!shown(child)) continue;
        if (childName == "tool") {  // a tool panel: its left edge is where its current page shows
            _pageLeft = boxOf(node).x;
            _panelArea = boxOf(node);
            _paged = child["children"].size() > 1;
        }
        if (shelf)  // the shop's display: a group per category, its items inside
            for (const Json& item : child["children"])
                if (shown(item)) _mustSee.push_back({here + "/" + label(child) + "/" + label(item), visualBox(item)});
        collectMustSee(child, here, depth + 1);
    }
}

void SafeAreaCheck::collectLists(const Json& node) {
    if (!shown(node)) return;
    if (node.value("type", "") == "TableView") {
        _lists.push_back({"list", boxOf(node)});
        return;
    }
    for (const Json& child : node["children"]) collectLists(child);
}

void SafeAreaCheck::check() {
    for (const Element& cover : _covers) {
        if (cover.box.empty()) continue;
        for (const Element& element : _mustSee) {
            const float share = overlap(cover.box, element.box);
            if (share <= 0) continue;
            std::ostringstream line;
            line << _where << ": " << cover.path << " " << describe(cover.box) << " covers " << std::lround(share * 100)
                 << "% of " << element.path << " " << describe(element.box);
            _faults.push_back(line.str());
        }
    }
    // An open list takes the touches in its table first: a tool whose centre lies there cannot be
    // picked up.
    for (std::size_t k = 0; k < _tools.size(); ++k) {
        const Element& tool = _tools[k];
        const Box& t = tool.box;
        const float cx = t.x + t.w / 2, cy = t.y + t.h / 2;
        if (t.empty() || cx < 0 || cx > _width || cy < 0 || cy > _height) continue;
        for (std::size_t i = 0; i < _lists.size(); ++i) {
            const Box& l = _lists[i].box;
            const float under = intersect(t, l).area() / t.area();
            // Wholly behind the list's panel (what of it is in the window): out of sight and out of
            // play while the list is open.
            const Box seen = intersect(intersect(t, _screenArea), _toolAreas[k]);
            if (intersect(seen, _panels[i]).area() >= 0.95f * seen.area()) continue;
            const bool centre = cx >= l.x && cx <= l.x + l.w && cy >= l.y && cy <= l.y + l.h;
            if (centre || under > 0.05f)
                _faults.push_back(_where + ": " + std::to_string(std::lround(under * 100)) + "% of " + tool.path + " " +
                                  describe(t) + (centre ? ", its centre too," : "") +
                                  " lies in the touch area of an open list " + describe(l) + " (panel " +
                                  describe(_panels[i]) + ", drawn in " + describe(_toolAreas[k]) + ")");
        }
    }
    // The thought bubble of a passenger who misses an item must leave every lost item in sight.
    for (const Element& thought : _thoughts)
        for (const Element& item : _lostItems)
            if (const float share = overlap(thought.box, item.box); share > 0.02f)
                _faults.push_back(_where + ": " + thought.path + " " + describe(thought.box) + " covers " +
                                  std::to_string(std::lround(share * 100)) + "% of " + item.path + " " + describe(item.box));
    for (const Element& hand : _hands) {
        const Box& b = hand.box;
        if (b.empty()) continue;
        if (b.x < 0 || b.y < 0 || b.x + b.w > _width || b.y + b.h > _height)
            _handFaults.push_back(_where + ": " + hand.path + " " + describe(b) + " lies partly outside the window");
    }
    _faults.insert(_faults.end(), _handFaults.begin(), _handFaults.end());
}
