/*
 * Shrinks a GridNode's tiles in a diagonal sweep from the bottom-left corner. startWithTarget()
 * sets up the grid, then update() recomputes each tile's scale from t alone, and GridNode applies
 * them when drawn.
 */
#include "engine/effects/TileFadeOutTR.h"

#include <cassert>
#include <cmath>

#include "engine/effects/GridNode.h"

namespace engine {

TileFadeOutTR* TileFadeOutTR::create(double duration, int cols, int rows) {
    return createAndInit<TileFadeOutTR>(duration, cols, rows);
}

bool TileFadeOutTR::init(double duration, int cols, int rows) {
    if (cols < 1 || rows < 1) return false;
    _cols = cols;
    _rows = rows;
    return initWithDuration(duration);
}

void TileFadeOutTR::startWithTarget(Node* target) {
    assert(dynamic_cast<GridNode*>(target) && "TileFadeOutTR runs on a GridNode: derive the view from GridNode");
    ActionInterval::startWithTarget(target);
    static_cast<GridNode*>(target)->setGrid(_cols, _rows);
}

float TileFadeOutTR::tileScale(int col, int row, int cols, int rows, float t) {
    const float reach = t * float(cols + rows);
    if (reach <= 0) return 1.0f;  // before the sweep starts every tile is whole
    // The sixth power gives the sweep a steep edge: on 4 x 4 tiles at t = 0.5 reach is 4, so tile
    // (1, 1) gets 0.5^6, about 0.016, while tile (2, 2) is still 1. Tiles beyond it exceed 1.
    return std::pow(float(col + row) / reach, 6.0f);
}

void TileFadeOutTR::update(float t) {
    auto* grid = dynamic_cast<GridNode*>(_target);
    if (!grid) return;
    for (int row = 0; row < _rows; ++row)
        for (int col = 0; col < _cols; ++col) grid->setTileScale(col, row, tileScale(col, row, _cols, _rows, t));
}

}  // namespace engine
