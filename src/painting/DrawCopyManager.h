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
    // The columns [x0, x1] of one canvas row that the footprint covers, as a few disjoint runs.
    struct RowRuns {
        static constexpr int kMaxRuns = 8;
        int count = 0;
        int x0[kMaxRuns], x1[kMaxRuns];
        // Adds [a, b], merging it with the runs it overlaps or touches; false when the row would
        // need more runs than it has room for.
        bool add(int a, int b);
    };
    // Collects the footprint's runs into _rows (index 0 = canvas y `_rowsMinY`); false when a
    // row had too many runs.
    bool collectRuns();
    // Copies rectangle by rectangle: the plain rule, for footprints too ragged for collectRuns.
    void copyEachRect();

    std::vector<RowRuns> _rows;  // kept between calls to spare an allocation per move
    int _rowsMinY = 0;
};
