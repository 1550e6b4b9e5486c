// The copy pass, the one both makeup screens paint with: every pixel under the brush takes the
// source's bytes (c := d). Since copying twice gives what copying once gives, the pass copies
// the union of the footprint row by row instead of rectangle by rectangle: the same bytes as
// applying the rule per rectangle, without copying the heavily overlapping bars again and again.
#pragma once

#include <vector>

#include "painting/DrawCoverManager.h"

class DrawCopyManager : public DrawCoverManager {
public:
    // Runs the copy rule over the current footprint; sets the changed flag when it wrote.
    void drawCopyData();
    // The copy rule on one pixel of the current canvas; false (nothing written) outside it.
    bool drawCopyImage(int x, int y);

protected:
    DrawCopyManager() = default;
    ~DrawCopyManager() = default;

private:
    // The columns [x0, x1] of one canvas row that the footprint covers, as a few disjoint runs
    // in order.
    struct RowRuns {
        static constexpr int kMaxRuns = 8;
        int count = 0;
        int x0[kMaxRuns], x1[kMaxRuns];
        // Adds [a, b], merging it with the runs it overlaps or touches; false when the row would
        // need more runs than it has room for.
        bool add(int a, int b) {
            if (count == 0) {
                x0[0] = a, x1[0] = b, count = 1;
                return true;
            }
            if (count == 1 && a <= x1[0] + 1 && b + 1 >= x0[0]) {
                x0[0] = a < x0[0] ? a : x0[0], x1[0] = b > x1[0] ? b : x1[0];
                return true;
            }
            return addSeparate(a, b);
        }
        bool addSeparate(int a, int b);
    };
    struct Target {
        uint8_t* canvas;
        const uint8_t* source;
        int w, h;
        long limitPixels;  // pixels that both the canvas and the source have
    };
    // Adds the columns [a, b] of canvas row y to `runs`, cut to the picture.
    static bool addRun(const Target& t, RowRuns& runs, int y, int a, int b);
    // Copies the runs of canvas row y and widens the written box by them.
    void copyRow(const Target& t, int y, const RowRuns& runs);

    // The bars of one move form a chain: their bounds move one way along the move and each bar
    // meets the next, so the bars over a row are consecutive and together cover one run, from
    // the first one's edge to the last one's. Sorts them into _bars in the order their rows
    // rise and says whether they are such a chain.
    bool findBarChain();
    // The pass for a paint step's own footprint, a chain of bars and at most one disc: each
    // row's one or two runs straight from the chain and the disc's chord.
    void copyChainAndDisc(const Target& t, int minY, int maxY);
    // The pass for any footprint: every rectangle's runs gathered row by row, then copied; false
    // (nothing copied) when a row has more runs than RowRuns holds.
    bool copyGatheredRuns(const Target& t, int minY, int maxY);
    // The plain rule rectangle by rectangle, for footprints too ragged for either.
    void copyEachRect();
    // The half-width of the brush disc on the rows dy = 0, 1, ... from its centre, for the current
    // radius (the disc has no row at dy = size()).
    const std::vector<int>& discChord();
    // The columns of a disc on canvas row y, or false when it has none there.
    static bool discRun(const DrawRect& disc, const std::vector<int>& chord, int y, int& a, int& b);

    struct Bar {
        int minX, maxX, minY, maxY;
    };
    // Kept between calls to spare allocations on every move of the finger.
    std::vector<RowRuns> _rows;
    std::vector<Bar> _bars;
    std::vector<const DrawRect*> _discs;
    std::vector<int> _chord;
    int _chordRadius = -1;
    int _dirtyX0 = 0, _dirtyX1 = 0, _dirtyY0 = 0, _dirtyY1 = 0;  // written box, image pixels
};
