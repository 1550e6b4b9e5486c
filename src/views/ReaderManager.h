// Loads a scene file and fits it to the window: one of five scale rules, one of nine placements.
//
// W, H are the window size; w0, h0 the design size passed in (`kDesignWidth` x `kDesignHeight`, or
// `kDesignWidth` x `kPopupDesignHeight` for the platform popups). After scaling, the root goes to
// (0, 0), then the alignment places it using the scaled design size
// (scale X · w0, scale Y · h0), not the content size of the loaded tree. Alignments marked "kept"
// leave the root's anchor as loaded (the lower-left corner).
#pragma once

#include <string>
#include <vector>

// Callers run the returned timeline on their node, so they need the full type.
#include "engine/scenefile/Timeline.h"

namespace engine {
class Node;
}  // namespace engine

// The game's design size: every screen's scene files are drawn for a 680 x 1210 window, and scaled
// from it to the real one. The popups of the platform layer are drawn 680 x 1024.
inline constexpr float kDesignWidth = 680;
inline constexpr float kDesignHeight = 1210;
inline constexpr float kPopupDesignHeight = 1024;

// ScreenManager's small (fits inside) and big (covers) scale of the design size in this window.
float designSmallScale();
float designBigScale();

enum ALIGNTYPE {
    ALIGN_CENTER = 2,         // anchor (0.5, 0.5) at (W / 2, H / 2)
    ALIGN_LEFT_BOTTOM = 3,    // (0, 0)
    ALIGN_LEFT_TOP = 4,       // (0, H − h)
    ALIGN_LEFT_CENTER = 5,    // (0, (H − h) / 2)
    ALIGN_CENTER_TOP = 6,     // ((W − w) / 2, H − h)
    ALIGN_RIGHT_BOTTOM = 7,   // anchor (1, 0) at (W, 0)
    ALIGN_RIGHT_TOP = 8,      // (W − w, H − h)
    ALIGN_RIGHT_CENTER = 9,   // (W − w, (H − h) / 2)
    ALIGN_CENTER_BOTTOM = 10, // anchor (0.5, 0) at (W / 2, 0)
};

enum SCALETYPE {
    SCALE_BIG = 2,     // uniform max(W / w0, H / h0): covers the window
    SCALE_SMALL = 3,   // uniform min(W / w0, H / h0): fits inside
    SCALE_FULL = 4,    // W / w0 by H / h0: stretched
    SCALE_FULL_X = 5,  // uniform W / w0
    SCALE_FULL_Y = 6,  // uniform H / h0
};

class ReaderManager {
public:
    // Tag of every timeline the game starts.
    static constexpr int kTimelineTag = 1101;

    // The root of `file` (autoreleased, no parent), scaled and placed. Any int is accepted for the
    // two rules; values outside the enums mean no scaling / the origin.
    static engine::Node* getNodeFromStudio(const std::string& file, int align, int scale, float designWidth,
                                           float designHeight);
    // The same, with the file's timeline (tag 1101) running on the root from frame 0.
    static engine::Node* getActionNodeFromStudio(const std::string& file, int align, int scale, bool loop,
                                                 float designWidth, float designHeight);
    // The file's timeline (tag 1101), started from frame 0 but not yet run on any node.
    static engine::Timeline* getActionFromStudio(const std::string& file, bool loop);

    // Starts decoding the pictures of the scene files `files` on the picture workers, `delay`
    // seconds from now, one file a step of about two frames, run by `runner`'s actions: the view
    // that builds one of them later (a tray the next step brings, a popup the player may open)
    // finds its pictures ready instead of waiting for them on its first frame. Each file's tree is
    // built and let go; its pictures stay in the texture cache until the screen is left.
    static void warmPictures(engine::Node* runner, std::vector<std::string> files, float delay);

    // The two rules alone, on any node.
    static void applyScale(engine::Node* node, int scale, float designWidth, float designHeight);
    static void applyAlign(engine::Node* node, int align, float designWidth, float designHeight);
};
