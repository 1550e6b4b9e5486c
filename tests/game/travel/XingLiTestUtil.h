// Playing the luggage screen through real touches, shared by its tests and the end-to-end run:
// reaching the screen, tapping through the story, tracing the zipper, dragging an item so that its
// copy's corner lands in a chosen grid cell, and finding a packing of the shelf from the shapes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/platform/PlatformTestUtil.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"
#include "travel/XingLiQingDanView.h"
#include "travel/XingLiView.h"

namespace xinglitest {

inline XingLiView* screen() { return dynamic_cast<XingLiView*>(MainLayer::getInstance()->getUINode()); }

// Home, then the luggage screen through the screen switch, frame by frame until it exists.
inline XingLiView* reachScreen(GameHarness& game) {
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_XINGLI, true);
    for (int frame = 0; frame < 3 * 60 && !screen(); ++frame) game.frames(1);
    return screen();
}

// A window point (origin top-left) of a point in a node's own space.
inline engine::Vec2 windowPointIn(GameHarness& game, const engine::Node* node, const engine::Vec2& local) {
    return game.session().toWindow(node->convertToWorldSpace(local));
}

inline void tapNode(GameHarness& game, engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// Waits up to `seconds` for the screen to reach `step`; false when it does not.
inline bool waitForStep(GameHarness& game, XingLiView* view, GAME_STEP step, double seconds) {
    for (int frame = 0; frame < seconds * 60 && view->getStep() != step; ++frame) game.frames(1);
    return view->getStep() == step;
}

// The checklist popup's list, or null when the popup is not open.
inline engine::Node* popupList(XingLiView* view) {
    for (engine::Node* child : view->getChildren())
        if (auto* popup = dynamic_cast<XingLiQingDanView*>(child)) return popup->getUINode()->getChildByName("qingdan");
    return nullptr;
}

// From the walk-in to the zipper trace: bubble, envelope, letter, bubble, checklist. `atStage`
// (may be empty) is called with "bedroom", "letter", "checklist" and "closed case" when each is
// fully shown, for screenshots.
inline void playToUnzip(GameHarness& game, XingLiView* view, const std::function<void(const char*)>& atStage = {}) {
    auto stage = [&](const char* name) {
        if (atStage) atStage(name);
    };
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK1, 3));
    game.wait(0.4);
    stage("bedroom");
    tapNode(game, view->findUINode("duihua"));
    tapNode(game, view->findUINode("xinfeng"));
    game.wait(0.7);
    ASSERT_EQ(view->getStep(), XINGLI_LETTER_OPEN);
    stage("letter");
    tapNode(game, game.node("xin"));
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK2, 3));
    game.wait(0.4);
    tapNode(game, view->findUINode("duihua"));
    tapNode(game, view->findUINode("ren/qingdan"));
    game.wait(0.7);
    ASSERT_EQ(view->getStep(), XINGLI_LIST_OPEN);
    stage("checklist");
    tapNode(game, popupList(view));
    ASSERT_TRUE(waitForStep(game, view, XINGLI_UNZIP, 4));
    game.wait(0.4);
    stage("closed case");
}

// One touch through the centres of the zipper dots first..last (0-based, inclusive), then lifted.
inline void traceDots(GameHarness& game, XingLiView* view, int first, int last) {
    const std::vector<engine::Node*>& dots = view->findUINode("jindu")->getChildren();
    engine::Vec2 at = game.session().windowCentreOf(dots[first]);
    game.down(at.x, at.y);
    game.frames(1);
    for (int i = first; i <= last; ++i) {
        at = game.session().windowCentreOf(dots[i]);
        game.move(at.x, at.y);
        game.frames(1);
    }
    game.up(at.x, at.y);
    game.frames(1);
}

inline void traceZipper(GameHarness& game, XingLiView* view) {
    traceDots(game, view, 0, static_cast<int>(view->findUINode("jindu")->getChildrenCount()) - 1);
}

inline void playToPacking(GameHarness& game, XingLiView* view) {
    playToUnzip(game, view);
    traceZipper(game, view);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK1, 3.5));
}

inline engine::Node* shelfItem(XingLiView* view, int tag) {
    for (engine::Node* item : view->findUINode("xingli/wupin")->getChildren())
        if (item->getTag() == tag) return item;
    return nullptr;
}

// A point in the suitcase's space that lies well inside the anchor band of that column / row.
inline engine::Vec2 cornerInCell(int column, int row) {
    constexpr float kX[] = {120, 208, 300};
    constexpr float kY[] = {275, 198, 120};
    return {kX[column - 1], kY[row - 1]};
}

// Drags `from` (window point) so that the copy's top-left corner ends in the cell: the copy, 1.2
// times the item, is centred on the finger. Holds for 0.6 s so the copy has finished growing.
inline void dragTo(GameHarness& game, const engine::Vec2& from, const engine::Vec2& to) {
    game.down(from.x, from.y);
    game.frames(1);
    for (int i = 1; i <= 36; ++i) {
        const float t = i / 36.0f;
        game.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        game.frames(1);
    }
    game.up(to.x, to.y);
    game.frames(1);
}

inline engine::Vec2 fingerForCell(GameHarness& game, XingLiView* view, const engine::Node* item, int column, int row) {
    const engine::Size size = item->getContentSize();
    const engine::Vec2 corner = cornerInCell(column, row);
    return windowPointIn(game, view->findUINode("xingli/xiangzi"),
                         corner + engine::Vec2(size.width * 0.6f, -size.height * 0.6f));
}

// Drags the shelf item of `tag` to the cell and waits for its copy to settle.
inline void packItem(GameHarness& game, XingLiView* view, int tag, int column, int row) {
    engine::Node* item = shelfItem(view, tag);
    ASSERT_NE(item, nullptr) << "tag " << tag;
    dragTo(game, game.session().windowCentreOf(item), fingerForCell(game, view, item, column, row));
    game.wait(0.4);
}

// ---- finding a packing from the shapes -----------------------------------------------------------

struct Placement {
    int tag, column, row;
};

// The cells {dc, dr} a shelf item covers from its anchor cell, read from its picture's shape: one
// grid cell is about 90 x 75 units, so the item's size in cells is its size over that, rounded.
inline std::vector<std::array<int, 2>> shapeOfItem(const engine::Node* item) {
    const engine::Size size = item->getContentSize();
    const int columns = size.width > 130 ? 2 : 1;
    const int rows = size.height > 110 ? 2 : 1;
    std::vector<std::array<int, 2>> cells;
    for (int dr = 0; dr < rows; ++dr)
        for (int dc = 0; dc < columns; ++dc) cells.push_back({dc, dr});
    return cells;
}

// Fills layer after layer of the 3 x 3 grid with the shelf's items, first free cell first,
// backtracking; each layer must be full before the next. Empty when no packing exists.
class PackingSolver {
public:
    explicit PackingSolver(const std::vector<engine::Node*>& items) {
        for (engine::Node* item : items) _items.push_back({item->getTag(), shapeOfItem(item)});
        _used.assign(_items.size(), false);
    }

    std::optional<std::vector<std::vector<Placement>>> solve(int layers) {
        _layers.assign(1, {});
        _grid.fill(false);
        if (!fill(layers)) return std::nullopt;
        return _layers;
    }

private:
    struct Item {
        int tag;
        std::vector<std::array<int, 2>> cells;
    };

    bool fits(const Item& item, int c, int r) const {
        for (const auto& [dc, dr] : item.cells)
            if (c + dc > 3 || r + dr > 3 || _grid[(c + dc - 1) + 3 * (r + dr - 1)]) return false;
        return true;
    }
    void mark(const Item& item, int c, int r, bool set) {
        for (const auto& [dc, dr] : item.cells) _grid[(c + dc - 1) + 3 * (r + dr - 1)] = set;
    }

    bool fill(int layersLeft) {
        int free = 0;
        while (free < 9 && _grid[free]) ++free;
        if (free == 9) {
            if (layersLeft == 1) return true;
            const std::array<bool, 9> full = _grid;
            _grid.fill(false);
            _layers.push_back({});
            if (fill(layersLeft - 1)) return true;
            _layers.pop_back();
            _grid = full;
            return false;
        }
        const int c = free % 3 + 1, r = free / 3 + 1;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_used[i] || !fits(_items[i], c, r)) continue;
            _used[i] = true;
            mark(_items[i], c, r, true);
            _layers.back().push_back({_items[i].tag, c, r});
            if (fill(layersLeft)) return true;
            _layers.back().pop_back();
            mark(_items[i], c, r, false);
            _used[i] = false;
        }
        return false;
    }

    std::vector<Item> _items;
    std::vector<bool> _used;
    std::array<bool, 9> _grid{};
    std::vector<std::vector<Placement>> _layers;
};

}  // namespace xinglitest
