// Dissolves a GridNode tile by tile, the sweep running from the bottom-left toward the top-right.
//
// Tile (i, j), i the column from the left and j the row from the bottom, of a W x H grid at time t
// has r = ((i + j) / (t·(W + H)))^6: r >= 1 draws it whole, 0 < r < 1 shrinks it about its centre
// to r times its size, r = 0 hides it (so the bottom-left tile goes at once). At t = 1 the top-right
// tile is still partly there; whoever runs the effect removes the node when it ends. The grid is
// left as the last frame showed it.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class TileFadeOutTR : public ActionInterval {
public:
    // `cols` x `rows` tiles (>= 1 each) over `duration` seconds. The target must be a GridNode.
    static TileFadeOutTR* create(double duration, int cols, int rows);
    bool init(double duration, int cols, int rows);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The tile's scale at time t, by the formula above.
    static float tileScale(int col, int row, int cols, int rows, float t);

private:
    int _cols = 1, _rows = 1;
};

}  // namespace engine
