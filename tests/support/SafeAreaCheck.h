// The safe-area rule of the layouts, checked on a dump of the running scene (SceneQuery::dumpGame):
// the global buttons, the coin counter and the next arrow sit at the window's edges, and nothing a
// child must see or touch goes under them or outside the window.
//
//   SafeAreaCheck check(game.dump(), "map");
//   for (const std::string& fault : check.faults()) ADD_FAILURE() << fault;
//
// What a child must see or touch is found by kind and by name, the same on every screen: list
// icons, the tools of a tool panel, the stops of the map, speech and wish bubbles, the lost items of
// the flight, the shelf items of the luggage and the shop, and progress meters; members of a group
// that show one at a time (wish bubbles, lost items) count in their places even while hidden, and
// every page of a tool panel counts as if it were shown. Guide hands must lie inside the window. A
// tool must also keep its centre, and all but a sliver, out of the touch area of an open item list,
// which takes the touches there first (a tool wholly behind the list's panel is out of play while
// the list is open, which is how a list may cover its category buttons). The thought bubble of a
// passenger who misses an item must leave every lost item in sight.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SafeAreaCheck {
public:
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;  // window pixels, origin bottom-left
        bool empty() const { return w <= 0 || h <= 0; }
        float area() const { return empty() ? 0 : w * h; }
    };
    struct Element {
        std::string path;  // names from the scene down, "MainLayer/.../step#5"
        Box box;
    };

    // `where` names the moment in the faults ("map", "flight_boarded").
    SafeAreaCheck(const nlohmann::ordered_json& dump, const std::string& where);

    const std::vector<Element>& covers() const { return _covers; }
    const std::vector<Element>& mustSee() const { return _mustSee; }
    // One line per element under a cover, outside the window, or a tool inside a list's touch area.
    const std::vector<std::string>& faults() const { return _faults; }
    // Only the guide hands outside the window (they move: worth checking between the shots too).
    const std::vector<std::string>& handFaults() const { return _handFaults; }

    // The overlap of two boxes, as a share of the smaller one's area (0 when apart).
    static float overlap(const Box& a, const Box& b);

private:
    void collectCovers(const nlohmann::ordered_json& scene);
    void collectMustSee(const nlohmann::ordered_json& node, const std::string& path, int depth);
    void collectLists(const nlohmann::ordered_json& node);
    void check();

    std::string _where;
    float _width = 0, _height = 0;
    std::vector<Element> _covers, _mustSee, _tools, _hands, _lists, _lostItems, _thoughts;
    std::vector<Box> _panels;     // the whole panel of each list in _lists
    std::vector<Box> _toolAreas;  // the area of the screen each tool in _tools is drawn in
    Box _panelArea, _screenArea;
    float _pageLeft = 0;
    bool _paged = false;  // where a tool panel shows its current page
    std::vector<std::string> _faults, _handFaults;
    Box _clip;  // the table around the list items being collected (empty: none)
};
