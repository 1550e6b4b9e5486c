#include "engine/effects/GridNode.h"

#include <cassert>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"

namespace engine {

GridNode::GridNode() = default;
GridNode::~GridNode() = default;

GridNode* GridNode::create() { return createAndInit<GridNode>(); }

void GridNode::setGrid(int cols, int rows) {
    assert(cols >= 1 && rows >= 1 && "GridNode::setGrid needs at least one column and one row");
    _cols = cols;
    _rows = rows;
    _tileScales.assign(std::size_t(cols) * rows, 1.0f);
}

void GridNode::removeGrid() {
    _cols = _rows = 0;
    _tileScales.clear();
    _picture = nullptr;
    for (DisplayList& list : _recorded) list.reset(0, 0);
}

void GridNode::setTileScale(int col, int row, float scale) {
    assert(isGridActive() && col >= 0 && col < _cols && row >= 0 && row < _rows && "tile outside the grid");
    // Row by row: with 4 columns, tile (1, 2) sits at 2 * 4 + 1 = 9.
    _tileScales[std::size_t(row) * _cols + col] = scale;
}

float GridNode::getTileScale(int col, int row) const {
    if (!isGridActive() || col < 0 || col >= _cols || row < 0 || row >= _rows) return 1.0f;
    return _tileScales[std::size_t(row) * _cols + col];
}

void GridNode::prepareGrid() {
    int w = 0, h = 0;
    capture(getOpacity() / 255.0f, w, h);
}

Texture2D* GridNode::capture(float opacity, int& w, int& h) {
    // A node without a size covers the window, as a full-screen view would.
    Size size = getContentSize();
    if (size.width < 1 || size.height < 1) size = Director::getInstance()->getWinSize();
    w = std::max(1, int(std::lround(size.width)));
    h = std::max(1, int(std::lround(size.height)));

    // The subtree in content space, in the usual order; opacity is applied here once. Written
    // down first: when it draws what the last capture drew, the picture stands as it is.
    DisplayList& now = _recorded[1 - _current];
    now.reset(w, h);
    const AffineTransform content = AffineTransform::identity();
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit(now, content, opacity);
    draw(now, content, uint8_t(std::lround(opacity * 255.0f)));
    for (; i < children.size(); ++i) children[i]->visit(now, content, opacity);
    if (_picture && _picture->getPixelsWide() == w && _picture->getPixelsHigh() == h &&
        now.drawsLike(_recorded[_current])) {
        now.releasePictures();
        return _picture.get();
    }

    // Drawn on a canvas of its own that goes once its pixels are in the picture: while the grid
    // is up, only the picture stays (one frame-sized buffer, not two).
    _picture = nullptr;  // the old capture goes before the new one is made
    RefPtr<Texture2D> made(new Texture2D());
    made->release();  // the RefPtr holds the only reference
    {
        PixmanCanvas offscreen(w, h, PixmanCanvas::Start::Unset);  // the replay clears or covers it all
        now.replay(offscreen, {0, 0, w, h}, Color4B(0, 0, 0, 0));
        made->initWithPremultipliedPixels(w, h, offscreen.copyPixels());
    }
    now.releasePictures();
    _picture = made;
    _current = 1 - _current;
    return _picture.get();
}

void GridNode::visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) {
    if (!isGridActive()) {
        Node::visit(canvas, parentToWindow, parentOpacity);
        return;
    }
    if (!isVisible()) return;
    int w = 0, h = 0;
    Texture2D* picture = capture(parentOpacity * (getOpacity() / 255.0f), w, h);

    const AffineTransform toWindow = parentToWindow.concat(getNodeToParentTransform());
    canvas.setDrawer(this);
    for (int row = 0; row < _rows; ++row) {
        // Whole-pixel tile edges so neighbouring tiles meet without gaps or overlaps.
        const int y0 = int(std::lround(double(row) * h / _rows)), y1 = int(std::lround(double(row + 1) * h / _rows));
        for (int col = 0; col < _cols; ++col) {
            const float r = getTileScale(col, row);
            if (r <= 0) continue;
            const int x0 = int(std::lround(double(col) * w / _cols)), x1 = int(std::lround(double(col + 1) * w / _cols));
            const float tw = float(x1 - x0), th = float(y1 - y0);
            const float s = std::min(r, 1.0f);
            const AffineTransform place =
                AffineTransform::translation(x0 + tw * (1 - s) / 2, y0 + th * (1 - s) / 2);
            const Rect source(float(x0), float(h - y1), tw, th);  // texture rows run top down
            canvas.drawTexture(picture, source, toWindow.concat(place), Size(tw * s, th * s), 255,
                               Color3B::white());
        }
    }
}

}  // namespace engine
