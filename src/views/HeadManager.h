// The guide pointer: animated hands on the effect layer that show children where to tap, what to
// drag and where to look.
//
// Every hand is a child of the effect layer at z-order 101 (above the drag copy, below the curtain
// and the photo flash), scaled by the window's small scale, placed at a world point computed from
// the node it points at. Hands are found again by name, never by pointer:
//   "click_head"      the tapping hand (at most one)
//   "move_head"       hands sliding from an item to its target (hidden while a drag runs)
//   "circle_head"     a hand circling a node
//   "tishiquan_head"  guide hands, turning arrows and glowing rings, tagged with their node's tag
//   "wait_head"       the waiting cue: a hand that comes after a pause without the expected touch
// They live until removed here or until the next screen switch clears the effect layer.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The point of a node at which a hand is placed.
enum HEADPOSITION {
    HEAD_NODE_POSITION = 1,  // the node's position
    HEAD_LEFT_BOTTOM = 4,    // tap hand: the box's lower-left corner; guide hand: the centre
    HEAD_RIGHT_CENTER = 6,   // tap hand: the middle of the right edge; guide hand: the centre
    HEAD_CENTER = 8,         // the centre
};

class HeadManager {
public:
    static HeadManager* getInstance();

    // ---- tapping hand -------------------------------------------------------------------------
    // Clears the tap, move and guide hands, then taps at `position` of the node (frames
    // "head_click1.png" / "head_click2.png", 0.3 s each, for ever).
    void addClickHead(engine::Node* node, int position);
    void removeClickHead();

    // ---- move hands (points in world coordinates) ---------------------------------------------
    // A hand sliding from `from` to `to` (exponential ease-out, 3 s), again and again. A hand
    // whose opacity a screen set to exactly 1 comes back fully at the start of each slide.
    void addMoveHead(const engine::Vec2& from, const engine::Vec2& to);
    // From the node's world position to the world point `to`.
    void addMoveHead(engine::Node* node, const engine::Vec2& to);
    // From one node's world position to the other's.
    void addMoveHead(engine::Node* node, engine::Node* target);
    // Replaces every move hand by one walking the points in order, 0.3 s per point (at least one).
    void addMoveHead(const std::vector<engine::Vec2>& points);
    void removeMoveHead();
    void setMoveHeadVisible(bool visible);

    // ---- circle hand --------------------------------------------------------------------------
    // Round the node's box anticlockwise through eight points, one turn per 0.8 s.
    void addCircleHead(engine::Node* node);
    void removeCircleHead();

    // ---- guide hands, arrows and rings (named "tishiquan_head", tagged with the node's tag) -----
    // A hand that slides 50 units leftwards onto the point (1 s) and fades out (0.8 s), for ever.
    void addGuideHead(engine::Node* node, int position);
    // An arrow turning on the spot at the node's position, one turn per 2 s.
    void addXuanZhuanGuideHead(engine::Node* node);
    // The glowing ring "head_quan.plist" at the node's position, `scale` times the small scale.
    void addParticleGuideHead(engine::Node* node, float scale);
    void removeGuideHead();
    // Removes the first guide hand with the node's tag.
    void removeGuideHead(engine::Node* node);

    // ---- the waiting cue ("wait_head", at most one) -----------------------------------------------
    // Where the game waits for one particular touch, a child who does not know what to tap is
    // shown after a pause: kWaitSeconds after the call, a tapping hand points at the centre of
    // `node`, turned so that the whole hand lies inside the window. The cue, waiting or shown,
    // goes by itself in the first frame in which `waiting()` is false; by default that is as soon
    // as the node can no longer be tapped (off the stage, hidden, or its opacity not 255, which is
    // how the game marks a used element). While a popup of the UI layer covers the screen, no hand
    // shows and the pause starts again once it has closed. A new cue replaces the old one.
    static constexpr double kWaitSeconds = 3;
    void addWaitHead(engine::Node* node, std::function<bool()> waiting = {});
    // The same cue as a hand walking the world points in order, `secondsPerStep` from one to the
    // next, resting 0.5 s at the last and starting again at the first: a way to go rather than a
    // spot to tap.
    void addWaitPath(const std::vector<engine::Vec2>& points, double secondsPerStep, std::function<bool()> waiting);
    void removeWaitHead();
    // Whether the node is on the stage, visible with all its ancestors, at opacity 255.
    static bool isTappable(const engine::Node* node);

    // The world point at which each kind of hand is placed for `node` (for tests and callers
    // that need to know where a hand will point).
    static engine::Vec2 getClickPoint(const engine::Node* node, int position);
    static engine::Vec2 getGuidePoint(const engine::Node* node, int position);

private:
    HeadManager() = default;
};
