// The packing puzzle of the luggage screen as plain rules, without nodes: the shapes of the shelf
// items and whether what is left on the shelf can still fill the suitcase.
//
// The grid is 3 x 3, cells indexed column + 3 * row - 4 (columns and rows 1..3, rows from the
// top). An item's tag (1..8) gives its shape; the eight items cover the 18 cells of two layers
// exactly, but not every way of filling the first layer leaves a second layer that can be filled
// (two 2 x 2 items never share one 3 x 3 layer). The screen therefore accepts a placement only
// when the packing can still be finished after it (isFinishable), searched exhaustively: the
// item set is tiny, so the search is a few hundred steps at most.
#pragma once

#include <array>
#include <optional>
#include <vector>

class XingLiPacking {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;
    static constexpr int kCells = kColumns * kRows;
    using Grid = std::array<bool, kCells>;  // true: the cell is filled

    // The cells an item of `tag` covers from its anchor cell, as {column offset, row offset}; the
    // anchor (its top-left cell) comes first. Empty for a tag without a shape (0, or above 8).
    static const std::vector<std::array<int, 2>>& offsetsOf(int tag);

    // The cells {column, row} an item of `tag` covers from (column, row) on `grid`, or empty when
    // it has no shape, sticks out of the grid or overlaps a filled cell.
    static std::vector<std::array<int, 2>> cellsFor(const Grid& grid, int tag, int column, int row);

    // Whether the items `tags` can fill every free cell of `grid` and then `freshLayers` empty
    // layers more, each layer full before the next. Items left over once everything is full are
    // allowed (a scene with more items than the case holds still finishes).
    static bool isFinishable(const Grid& grid, const std::vector<int>& tags, int freshLayers);

    // Whether putting the item `tag` at (column, row) is allowed: it fits, and, when the packing
    // could be finished before it, it can still be finished after it (`remaining` are the items
    // still on the shelf, without this one). A packing that could not be finished anyway (a scene
    // file short of items) keeps the plain fit rule, so the rule never blocks more than it saves.
    static bool accepts(const Grid& grid, const std::vector<int>& remaining, int tag, int column, int row,
                        int freshLayers);

    struct Placement {
        int tag = 0, column = 0, row = 0;
    };
    // A placement that keeps the packing finishable and fills the first free cell (in reading
    // order) of `grid`, or nothing when there is none: what a hint shows.
    static std::optional<Placement> nextPlacement(const Grid& grid, const std::vector<int>& tags, int freshLayers);

    static int cellIndex(int column, int row) { return column + 3 * row - 4; }
};
