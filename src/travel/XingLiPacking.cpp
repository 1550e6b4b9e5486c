/*
 * Answers whether a 3 x 3 layer, and the empty layers after it, can be filled with the given
 * items. cellsFor tests one placement, fill searches all the rest by backtracking, and accepts and
 * nextPlacement try a placement on a copy of the grid and ask isFinishable about the result. No
 * state is kept between calls.
 */
#include "travel/XingLiPacking.h"

#include <algorithm>

namespace {
using Offsets = std::vector<std::array<int, 2>>;

const Offsets kNone;
const Offsets kTall = {{0, 0}, {0, 1}};
const Offsets kWide = {{0, 0}, {1, 0}};
const Offsets kSingle = {{0, 0}};
const Offsets kSquare = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// Tags 1..8: 1 and 6 tall, 2 and 4 wide, 3 and 8 single, 5 and 7 square.
const Offsets* const kShapeOfTag[] = {&kNone, &kTall, &kWide, &kSingle, &kWide, &kSquare, &kTall, &kSquare, &kSingle};

// Fills the first free cell (in reading order) with each remaining item in turn. An item's anchor
// is its top-left cell, so the item that covers the first free cell must be anchored on it:
// trying only that spot still finds every packing.
bool fill(XingLiPacking::Grid& grid, std::vector<int>& tags, int freshLayers) {
    // Index 5, for example, gives column 5 % 3 + 1 = 3 and row 5 / 3 + 1 = 2, the inverse of
    // cellIndex: 3 + 3 * 2 - 4 = 5.
    const auto free = std::find(grid.begin(), grid.end(), false);
    if (free == grid.end()) {
        if (freshLayers == 0) return true;
        XingLiPacking::Grid next{};
        return fill(next, tags, freshLayers - 1);
    }
    const int index = static_cast<int>(free - grid.begin());
    const int column = index % XingLiPacking::kColumns + 1, row = index / XingLiPacking::kColumns + 1;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int tag = tags[i];
        // Items of one shape are interchangeable here: try each shape once per cell.
        const Offsets* shape = &XingLiPacking::offsetsOf(tag);
        // Shapes are compared by address, which works because tags of one shape point to the same
        // table.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = &XingLiPacking::offsetsOf(tags[j]) == shape;
        if (seen) continue;
        const std::vector<std::array<int, 2>> cells = XingLiPacking::cellsFor(grid, tag, column, row);
        if (cells.empty()) continue;
        for (const auto& [c, r] : cells) grid[XingLiPacking::cellIndex(c, r)] = true;
        // Item and cells are put back before the result is looked at, so the caller's list and
        // grid come back unchanged, and the loop index still fits after a failed try.
        tags.erase(tags.begin() + static_cast<long>(i));
        const bool done = fill(grid, tags, freshLayers);
        tags.insert(tags.begin() + static_cast<long>(i), tag);
        for (const auto& [c, r] : cells) grid[XingLiPacking::cellIndex(c, r)] = false;
        if (done) return true;
    }
    return false;
}
}  // namespace

const std::vector<std::array<int, 2>>& XingLiPacking::offsetsOf(int tag) {
    return tag >= 1 && tag <= 8 ? *kShapeOfTag[tag] : kNone;
}

std::vector<std::array<int, 2>> XingLiPacking::cellsFor(const Grid& grid, int tag, int column, int row) {
    const Offsets& offsets = offsetsOf(tag);
    std::vector<std::array<int, 2>> cells;
    for (const auto& [dc, dr] : offsets) {
        const int c = column + dc, r = row + dr;
        // One bad cell refuses the whole item. The range is tested first, so the grid is not read
        // outside its nine cells.
        if (c < 1 || c > kColumns || r < 1 || r > kRows || grid[cellIndex(c, r)]) return {};
        cells.push_back({c, r});
    }
    return cells;
}

bool XingLiPacking::isFinishable(const Grid& grid, const std::vector<int>& tags, int freshLayers) {
    Grid work = grid;
    std::vector<int> left;
    for (int tag : tags)
        if (!offsetsOf(tag).empty()) left.push_back(tag);
    return fill(work, left, freshLayers);
}

// Example: tag 3 lies in a corner of the first layer. Adding tag 8 there is refused, since 7 cells
// would stay free and the other items cover 2 or 4 each, which cannot add up to an odd number.
bool XingLiPacking::accepts(const Grid& grid, const std::vector<int>& remaining, int tag, int column, int row,
                            int freshLayers) {
    const std::vector<std::array<int, 2>> cells = cellsFor(grid, tag, column, row);
    if (cells.empty()) return false;
    std::vector<int> before = remaining;
    before.push_back(tag);
    if (!isFinishable(grid, before, freshLayers)) return true;
    Grid after = grid;
    for (const auto& [c, r] : cells) after[cellIndex(c, r)] = true;
    return isFinishable(after, remaining, freshLayers);
}

std::optional<XingLiPacking::Placement> XingLiPacking::nextPlacement(const Grid& grid, const std::vector<int>& tags,
                                                                   int freshLayers) {
    const auto free = std::find(grid.begin(), grid.end(), false);
    if (free == grid.end()) return std::nullopt;
    const int index = static_cast<int>(free - grid.begin());
    const int column = index % kColumns + 1, row = index / kColumns + 1;
    // Tags are tried in the order given. For tags 1 to 8, an empty grid and one fresh layer, tag 1
    // at (1, 1) already passes.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        std::vector<int> rest = tags;
        rest.erase(rest.begin() + static_cast<long>(i));
        const std::vector<std::array<int, 2>> cells = cellsFor(grid, tags[i], column, row);
        if (cells.empty()) continue;
        Grid after = grid;
        for (const auto& [c, r] : cells) after[cellIndex(c, r)] = true;
        if (isFinishable(after, rest, freshLayers)) return Placement{tags[i], column, row};
    }
    return std::nullopt;
}
