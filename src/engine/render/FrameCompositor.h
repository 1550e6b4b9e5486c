// The window's frame, redrawn only where it changed.
//
// Each frame the scene is recorded into a DisplayList (no pixels are touched), compared with the
// list of the frame before, and only the damaged boxes are cleared and redrawn, each with the
// commands that reach it, clipped to it. A frame in which nothing changed draws nothing and
// reports no damage, so a host can present nothing. The pixels are byte for byte those of a full
// redraw: the compositor gives the same bytes for a pixel whatever the clip (see DisplayList for
// why the comparison misses nothing).
//
// Still layers under a busy top (a celebration's bursts over a dressed screen, a popup's
// animation over its grey layer and the screen behind): when the damage, frame after frame, lies
// under many layers of a head of the draw list that stays the same, the compositor keeps the
// frame as that head alone draws it (one more frame of memory) and copies damaged boxes from it
// instead of drawing the head's layers again; only the commands after it are drawn. The copy is
// let go once it has saved no drawing for a while (a screen that stands still, or whose changes
// all lie under a cover of the whole box, does not hold a frame of memory for nothing). Under a
// picture of one colour over the whole frame that changes (a popup's grey layer fading in or
// out), what it covers is kept from its first frame and copied with the grey blended in the same
// pass; while the grey and its popup stand as part of the kept layers, the layers under the grey
// are set aside for its fade out.
//
// With full redraw on, every frame is cleared and drawn whole straight from the scene, as before
// damage tracking; the reported damage is then the whole frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DisplayList.h"
#include "engine/render/PixmanCanvas.h"

namespace engine {

class FrameCompositor {
public:
    // Draws the scene onto the canvas given (Director::drawScene).
    using SceneDrawer = std::function<void(Canvas&)>;

    static constexpr std::size_t kResampleWindows = 4;
    static constexpr std::size_t kMinResampleBudget = std::size_t(4) << 20;
    // Frames whose damage covers less than this share of the window (1 / n) are drawn without
    // the band threads.
    static constexpr int kBandedDamageShare = 2;
    // The still layers are kept when a frame's damage covers at least this share of the frame
    // and the head's commands, where a redraw of the damaged boxes would draw them (not under a
    // later command that covers a box whole, such as the loading curtain), cover those boxes
    // kUnderWork times over or more, with the same head for kUnderSteadyFrames frames running.
    // They are let go after kUnderKeepFrames frames in which copying from them saved no drawing
    // (the head drawn less than once over the damaged boxes: nothing changed, or only under a
    // cover). Layers over the kept head that then stand still for kUnderGrowFrames (half a
    // second: come to rest, not between two moves) are added to them.
    static constexpr double kUnderDamageShare = 0.02;
    static constexpr double kUnderWork = 3;
    static constexpr int kUnderSteadyFrames = 4;
    static constexpr int kUnderGrowFrames = 30;
    static constexpr int kUnderKeepFrames = 120;
    // Still layers made whole (not under a fade, not brought up to date from a kept frame), and
    // the kept layers under a grey grown by the grey and its popup at rest, are drawn a band of
    // rows a frame over kUnderMakeFrames frames, while the frame is drawn as before: a whole
    // window of layers drawn at once would make that one frame as slow as a full redraw. They
    // are used from the frame their last band is drawn.
    static constexpr int kUnderMakeFrames = 4;
    // Under a layer of one colour over the whole frame that changes (a grey layer fading), the
    // commands before it are kept from the first frame while no more than 1 / kFadeUnderChange
    // of the frame changes among them from one frame to the next.
    static constexpr long kFadeUnderChange = 2;

    explicit FrameCompositor(const Color4B& background = Color4B(0, 0, 0, 255));

    // Brings the frame up to date with the scene at w x h pixels (a new size redraws it whole,
    // and sizes the ResampleCache's budget to kResampleWindows frames of that size, at least
    // kMinResampleBudget) and returns what changed since the last call.
    const DamageRegion& draw(int width, int height, const SceneDrawer& drawScene);
    // The frame; null before the first draw.
    const PixmanCanvas* frame() const { return _frame.get(); }
    // Draws go straight into `pixels` (a window's own memory: w x h words, rows top first, no
    // padding) while draw is asked for that size, and into the compositor's own memory otherwise
    // or once this is null. Moving from one memory to the other redraws the frame whole. The host
    // keeps the memory alive and unchanged between draws, or calls invalidate() when it changed it.
    void drawInto(uint32_t* pixels, int width, int height);
    const DamageRegion& damage() const { return _damage; }
    // How many commands of the draw list the last draw took from the kept still layers (0: none).
    std::size_t stillLayerCommands() const { return _underUsed; }
    // Whether the still layers' frame of memory is held now (used or not in the last draw).
    bool keepsStillLayers() const { return _under != nullptr; }

    void setFullRedraw(bool on) { _fullRedraw = on; _valid = false; }
    bool isFullRedraw() const { return _fullRedraw; }
    void setBandThreads(int count);
    // The next draw redraws the whole frame (after the frame's pixels were changed elsewhere).
    void invalidate() { _valid = false; }

private:
    // The still layers for the list `now`, kept, made or let go; empty when there are none.
    DisplayList::Under stillLayers(const DisplayList& now, const DisplayList& before);
    DisplayList::Under stillLayersFor(const DisplayList& now, const DisplayList& before);
    // Draws the next band of the first `head` commands of `now` into the still layers being made
    // (begun anew when the head is another); once the last band is drawn they are the kept ones.
    DisplayList::Under makeHead(const DisplayList& now, std::size_t head);
    // The same for the kept layers under a grey grown by the grey and its popup at rest: true
    // once the last band is drawn and the layers under the grey are set aside.
    bool growUnderGrey(const DisplayList& now, std::size_t head);
    // The next band of the frame the first `head` commands of `now` draw, those of `from` copied
    // from its pixels, into _making; true when it is whole.
    bool makeBand(const DisplayList& now, std::size_t head, const DisplayList::Under& from);
    double headWork(const DisplayList& now, std::size_t head) const;
    // Whether this frame's damage makes keeping the first `head` commands of `now` worth a frame
    // of memory (see kUnderDamageShare).
    bool stillLayersPay(const DisplayList& now, std::size_t head) const;
    // The first command of `now` at `from` or after (not the first of all) that is a picture of
    // one colour over the whole frame and new or changed since `before` (a grey layer fading); the
    // list's size if none.
    std::size_t fadeLayer(const DisplayList& now, const DisplayList& before, std::size_t from) const;
    // Where the frame `keptCommands` drew differs from the frame the first `head` commands of
    // `now` draw.
    DamageRegion underChanges(const DisplayList& now, std::size_t head,
                              const std::vector<DisplayList::Command>& keptCommands) const;
    // Keeps the first `head` commands of `now`: the kept frame redrawn in `changed` (null: made
    // whole), for the fade layer drawn by `fadeDrawer` (null: none).
    DisplayList::Under keepHead(const DisplayList& now, std::size_t head, const DamageRegion* changed,
                                const void* fadeDrawer);
    void releaseStillLayers();
    void releaseBeneath();
    void noteUnderContents();  // _underContents from _underCommands

    Color4B _background;
    std::unique_ptr<PixmanCanvas> _frame;
    uint32_t* _into = nullptr;  // memory given by drawInto, of _intoWidth x _intoHeight
    int _intoWidth = 0, _intoHeight = 0;
    bool _frameBorrowed = false;  // _frame draws into _into's memory
    DisplayList _lists[2];
    int _current = 0;  // _lists[_current] is the list the frame shows
    DamageRegion _damage;
    bool _fullRedraw = false;
    bool _valid = false;
    int _bandThreads = 1;
    std::unique_ptr<PixmanCanvas> _under;                 // the frame as _underCommands draw it
    std::vector<DisplayList::Command> _underCommands;     // compared by drawsLike only
    std::vector<uint64_t> _underContents;                  // their pictures' content ids, sorted
    std::size_t _lastHead = 0;  // the common head of the last two lists, as of the last frame
    int _headFrames = 0;        // frames running with that same head
    int _underIdle = 0;         // frames since the still layers were last of use
    std::size_t _underUsed = 0;
    const void* _fadeDrawer = nullptr;  // the fade layer the kept layers were made under, if any
    // Still layers being made a band a frame: the frame as _makingCommands draw it, rows below
    // _makingRows drawn (dropped on a frame that does not go on with them).
    std::unique_ptr<PixmanCanvas> _making;
    std::vector<DisplayList::Command> _makingCommands;
    int _makingRows = 0;
    const PixmanCanvas* _makingFrom = nullptr;  // the kept layers it copies, if any
    bool _madeMore = false;
    // The layers under a grey layer at rest, set aside when the grey and its popup joined the kept
    // layers (one more frame of memory while the popup stands), for the grey's fade out.
    std::unique_ptr<PixmanCanvas> _beneath;
    std::vector<DisplayList::Command> _beneathCommands;
    const void* _beneathDrawer = nullptr;  // the grey layer they lie under
};

}  // namespace engine
