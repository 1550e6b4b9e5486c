// Playing the makeup screen through real touches, shared by its tests, the end-to-end run and the
// benchmark: reaching the screen, opening the tool panel, turning its pages, pulling a tool out of
// the strip, moving its copy so that its tip lands on a point of the face, and reading canvases.
#pragma once

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/platform/PlatformTestUtil.h"
#include "makeup/HuaZhuangListView.h"
#include "makeup/HuaZhuangToolView.h"
#include "makeup/HuaZhuangView.h"
#include "painting/DrawManager.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace makeuptest {

inline HuaZhuangView* screen() { return dynamic_cast<HuaZhuangView*>(MainLayer::getInstance()->getUINode()); }

// Home, then the makeup screen through the screen switch, frame by frame until it exists.
inline HuaZhuangView* reachScreen(GameHarness& game) {
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_HUAZHUANG, true);
    for (int frame = 0; frame < 3 * 60 && !screen(); ++frame) game.frames(1);
    return screen();
}

inline engine::Node* bubble(HuaZhuangView* view) { return view->getUINode()->getChildByName("duihua"); }

inline engine::Node* facePart(HuaZhuangView* view, const char* name) {
    engine::Node* face = view->getUINode()->getChildByName("nv")->getChildByName("face");
    return face ? face->getChildByName(name) : nullptr;
}

inline engine::Node* tool(HuaZhuangView* view, int page, const char* name) {
    engine::Node* group = view->getToolView()->getToolNode()->getChildByName("tool" + std::to_string(page));
    return group ? group->getChildByName(name) : nullptr;
}

inline void tapAt(GameHarness& game, engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// Waits for the bubble to grow, taps it, and waits until the panel has flown in and its pages
// have scrolled back to the first (0.5 s flight, 2.4 s of pages).
inline void openPanel(GameHarness& game, HuaZhuangView* view) {
    auto tappable = [view] { return bubble(view)->isVisible() && bubble(view)->getOpacity() == 255; };
    for (int frame = 0; frame < 3 * 60 && !tappable(); ++frame) game.frames(1);
    ASSERT_TRUE(tappable());
    tapAt(game, bubble(view));
    game.wait(2.6);
}

// Swipes the strip on its mat one page to the left until `page` shows; the strip settles in 0.2 s.
inline void showPage(GameHarness& game, HuaZhuangView* view, int page) {
    HuaZhuangToolView* panel = view->getToolView();
    const engine::Vec2 mat = game.session().windowCentreOf(panel->getUINode()->getChildByName("bg"));
    while (panel->getCurrentPage() != page) {
        const int before = panel->getCurrentPage();
        const float from = page > before ? 0.85f : 0.15f, to = page > before ? 0.35f : 0.65f;
        const float width = 2 * mat.x;
        game.down(width * from, mat.y);
        for (int i = 1; i <= 6; ++i) {
            game.frames(1);
            game.move(width * (from + (to - from) * i / 6), mat.y);
        }
        game.up(width * to, mat.y);
        game.wait(0.3);
        if (panel->getCurrentPage() == before) break;
    }
}

// Presses a tool and pulls it straight up by `pull` window pixels in four moves, one frame each.
// A paint tool's copy then hangs from the finger.
inline engine::Vec2 pullUp(GameHarness& game, engine::Node* toolNode, float pull = 120) {
    const engine::Vec2 at = game.session().windowCentreOf(toolNode);
    game.down(at.x, at.y);
    for (int i = 1; i <= 4; ++i) {
        game.frames(1);
        game.move(at.x, at.y - pull * i / 4);
    }
    game.frames(1);
    return engine::Vec2(at.x, at.y - pull);
}

inline engine::Sprite* dragCopy() {
    return dynamic_cast<engine::Sprite*>(EffectLayer::getInstance()->getChildByName("drop_view"));
}

// The window point for the finger that puts the copy's painting point (kx, ky of its size, from
// its top-left corner) on the world point `target`.
inline engine::Vec2 fingerFor(GameHarness& game, const engine::Sprite* copy, const engine::Vec2& target, float kx,
                              float ky) {
    const engine::Size size = copy->getContentSize();
    const engine::Vec2 finger(target.x + kx * size.width * copy->getScaleX(),
                              target.y - ky * size.height * copy->getScaleY());
    return game.session().toWindow(finger);
}

// The world point of a point in a node's own space.
inline engine::Vec2 world(const engine::Node* node, const engine::Vec2& local) {
    return node->convertToWorldSpace(local);
}

// The four bytes of pixel (x, y) of an image, y up from its bottom row as the painting counts.
// Row y = 0 lies below the picture (as for the painting): 0 then, and outside the picture too.
inline uint32_t pixel(const engine::Image* image, int x, int y) {
    uint32_t value = 0;
    if (x < 0 || x >= image->getWidth() || y < 1 || y > image->getHeight()) return 0;
    std::memcpy(&value, image->getData() + ((image->getHeight() - y) * image->getWidth() + x) * 4, 4);
    return value;
}

inline engine::Image* canvas(const std::string& path) { return DrawManager::getInstance()->getInitImageIcon(path); }
inline engine::Image* source(const std::string& path) { return DrawManager::getInstance()->getDrawImageIcon(path); }

// Whether a canvas still has the bytes of its file.
inline bool unpainted(const std::string& path) {
    engine::Image* file = engine::Image::create();
    if (!file->initWithImageFile(path)) return false;
    const engine::Image* cached = canvas(path);
    return cached->getDataLen() == file->getDataLen() &&
           std::memcmp(cached->getData(), file->getData(), file->getDataLen()) == 0;
}

}  // namespace makeuptest
