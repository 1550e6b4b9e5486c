// A node whose subtree can be shown cut into a grid of tiles, each scaled about its own centre.
//
// While the grid is off (the default) a GridNode draws like any node. Grid actions (TileFadeOutTR)
// switch it on: the node and its children are drawn into an offscreen picture of the node's
// content size (one pixel per content unit), and that picture is drawn as cols x rows tiles with
// the node's transform and opacity. Grid effects run on GridNode and its subclasses only: a view
// that dissolves (the loading view) derives from GridNode, which keeps the effect's state on the
// node it belongs to instead of in a side table keyed by nodes.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/DisplayList.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class GridNode : public Node {
public:
    static GridNode* create();

    // ---- grid -----------------------------------------------------------------------------------
    // Turns the grid on with cols x rows tiles (>= 1 each), all whole.
    void setGrid(int cols, int rows);
    // Back to drawing like a plain node.
    void removeGrid();
    bool isGridActive() const { return _cols > 0; }
    int getGridCols() const { return _cols; }
    int getGridRows() const { return _rows; }
    // Scale of tile (col from the left, row from the bottom): 1 whole, 0 hidden, between: shrunk
    // about its centre.
    void setTileScale(int col, int row, float scale);
    float getTileScale(int col, int row) const;
    // Draws the subtree into the grid's picture now, as the first frame of a grid effect would,
    // so that frame finds it made (a curtain spends one of its idle frames on it before its
    // dissolve). Nothing is shown by it.
    void prepareGrid();

    const char* getTypeName() const override { return "GridNode"; }
    void visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) override;

    GridNode();

protected:
    ~GridNode() override;

private:
    // The subtree drawn offscreen at `opacity`, as one picture (kept while it draws the same).
    Texture2D* capture(float opacity, int& w, int& h);
    int _cols = 0, _rows = 0;
    std::vector<float> _tileScales;
    // The last capture of the subtree, kept while the subtree draws the same commands (a
    // curtain's picture does not change while its tiles fade): no drawing, no comparing of
    // pixels, no new content; one frame-sized texture.
    RefPtr<Texture2D> _picture;
    DisplayList _recorded[2];  // _recorded[_current]: what _picture was drawn from
    int _current = 0;
};

}  // namespace engine
