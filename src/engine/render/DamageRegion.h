// The parts of a frame whose pixels may differ from the frame before: a short list of boxes of
// canvas pixels (y up, as Canvas::PixelBox). Boxes are merged as they come, so the list stays
// small however many small changes a frame has (a burst of particles, a row of labels): boxes
// that overlap or lie close are joined, and past kMaxBoxes the two whose union wastes the least
// are joined. When the boxes cover most of the frame they become the whole frame, which one
// pass draws more cheaply than many.
#pragma once

#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

class DamageRegion {
public:
    using Box = Canvas::PixelBox;
    static constexpr int kMaxBoxes = 32;

    // An empty region of a frame of w x h pixels.
    void reset(int width, int height);
    // Adds the box, clipped to the frame; an empty box adds nothing.
    void add(const Box& box);
    void addWholeFrame() { add({0, 0, _width, _height}); }

    bool empty() const { return _boxes.empty(); }
    bool isWholeFrame() const;
    // Disjoint boxes inside the frame.
    const std::vector<Box>& boxes() const { return _boxes; }
    // Pixels covered.
    long area() const;

private:
    void insert(Box box);

    int _width = 0, _height = 0;
    std::vector<Box> _boxes;
};

}  // namespace engine
