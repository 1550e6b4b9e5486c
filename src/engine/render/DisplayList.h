// A canvas that draws nothing and writes down what it is asked to draw: one command per
// fillRect / drawTexture, with the clip in force, the node that drew it and the canvas pixels it
// can change. The frame compositor records the scene into one each frame, compares it with the
// list of the frame before to find the damage, and replays the commands that touch the damage
// onto the real frame.
//
// Why the comparison is exact: every command changes only pixels inside its bounds, and what it
// does to a pixel depends only on its own arguments (the texture by content id) and the pixel's
// value before. When the two lists share a common subsequence of equal commands, a pixel outside
// the bounds of every other command is touched by the same commands in the same order in both
// frames, so it ends the same. The damage is therefore the bounds of the commands outside that
// subsequence. Commands are matched by the node that drew them (a node's commands are
// consecutive), so a change in one place of the scene does not spread to the rest of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"

namespace engine {

class DamageRegion;
class PixmanCanvas;

class DisplayList : public Canvas {
public:
    struct Command {
        bool texture = false;  // drawTexture, else fillRect
        const void* drawer = nullptr;
        const Texture2D* picture = nullptr;  // valid only until releasePictures()
        uint64_t contentId = 0;
        Rect source;
        AffineTransform toWindow;
        Size size;
        Color4B color;  // fillRect
        Color3B tint;   // drawTexture
        uint8_t opacity = 255;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false;
        PixelBox clip;    // while clipped
        PixelBox bounds;  // the pixels it can change, inside the clip and the canvas
        // The pixels it sets whatever was under them (the inside of an upright picture's opaque
        // part, Texture2D::knownOpaqueBox, or of an opaque fill on whole pixels); empty for most
        // commands.
        PixelBox covers;
        // Same pixels from the same pixels before: every argument equal.
        bool drawsLike(const Command& other) const;
    };

    // Empties the list for a canvas of w x h pixels.
    void reset(int width, int height);

    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    void fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                  uint8_t opacity) override;
    void drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                     const Size& destSize, uint8_t opacity, const Color3B& tint,
                     BlendMode blend = BlendMode::Normal) override;

    const std::vector<Command>& commands() const { return _commands; }
    // Whether the two lists draw the same pixels over the same start: the same size and every
    // command drawsLike its partner.
    bool drawsLike(const DisplayList& other) const;

    // Adds to `damage` the bounds of the commands of this list and of `before` that the two do
    // not share (see the header comment). Both lists must be of the same canvas size.
    void damageSince(const DisplayList& before, DamageRegion& damage) const;

    // The frame as the first `count` commands of the list alone draw it (over the background):
    // the still layers under a busy top, kept by the compositor.
    struct Under {
        const PixmanCanvas* pixels = nullptr;
        std::size_t count = 0;
    };

    // The last command before `end` that covers the whole of `box` on its own, where a replay of
    // the box starts; `end` (clamped to the list) when there is none.
    std::size_t lastCover(const PixelBox& box, std::size_t end = SIZE_MAX) const;

    // Redraws `box` of `canvas`: the commands before `end` whose bounds meet it, each clipped to
    // the box (and to its own clip), over `background`. Drawing starts at the last command that
    // covers the whole box on its own (an opaque background, the loading curtain): what lies
    // under it cannot show, so neither it nor the background is drawn; where one covers most of
    // the box, only the strips around it are cleared and drawn from the start. With `under`, where its
    // commands would be drawn, the box is copied from its pixels instead and drawing goes on from
    // the command after them: the same bytes, as a pixel does not depend on the clip it is drawn in.
    // A picture of one colour over the whole box right after them (a popup's grey layer) is blended
    // in the same pass as the copy.
    void replay(PixmanCanvas& canvas, const PixelBox& box, const Color4B& background) const {
        replay(canvas, box, background, Under(), SIZE_MAX);
    }
    // A command that sets at least kHiddenPixels of the box, and at least 1 / kHiddenShare of it,
    // whatever was under them (the opaque inside of a button) hides them from the commands before
    // it, which are drawn only around them: again the same bytes, as such a pixel's value depends
    // only on that command.
    void replay(PixmanCanvas& canvas, const PixelBox& box, const Color4B& background, const Under& under,
                std::size_t end = SIZE_MAX) const;
    static constexpr long kHiddenPixels = 16384;  // below it, drawing in strips costs more than it saves
    static constexpr long kHiddenShare = 8;

    // Lets go of the textures the commands hold (they keep a texture alive from recording to
    // replay, e.g. a picture made for one frame); the commands stay comparable by content id.
    void releasePictures() { _held.clear(); }

private:
    bool place(Command& command, const AffineTransform& toWindow, const Size& size);
    static bool coloursWhole(const Command& c, const PixelBox& box);
    // Draws commands [first, end) that meet `box`, each clipped to it (and to its own clip).
    void drawRange(PixmanCanvas& canvas, const PixelBox& box, std::size_t first, std::size_t end) const;

    int _width = 0, _height = 0;
    std::vector<Command> _commands;
    std::vector<RefPtr<Texture2D>> _held;
};

}  // namespace engine
