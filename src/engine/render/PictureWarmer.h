// Draws the pictures of a node tree, a few a frame, into a scratch canvas of the window's size, so
// that the resample cache holds their scaled samples before the tree is first shown.
//
// A screen built behind the loading curtain is first drawn when the curtain starts to dissolve:
// without this, that frame filters every scaled picture of the screen and the next one makes the
// cache's samples for all of them (the cache keeps a picture's samples from its second draw). The
// warmer spends the curtain's idle frames on it instead, in the tree's draw order, a budget of
// pixels a frame. The samples do not depend on where they are drawn, only on the picture and its
// scale and placement, and the cache gives the bytes a direct draw would, so nothing shown changes;
// a picture that has moved by the time it is shown simply draws as it would have.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Canvas.h"

namespace engine {

class Node;
class PixmanCanvas;
class Texture2D;

class PictureWarmer {
public:
    // Records the pictures `root` draws now, from the identity transform (as the frame draws the
    // running scene), for a canvas of width x height pixels.
    PictureWarmer(Node* root, int width, int height);
    ~PictureWarmer();
    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Warms the next pictures until about `pixels` pixels of pictures were warmed in this call, at
    // least one picture whose pixels are decoded. Each is drawn twice (the cache keeps samples from
    // the second draw) but only across two rows: the kept samples are made for the whole picture
    // whatever the clip. Pictures the decoder's workers have not finished are passed over while
    // others are ready; a call that finds none ready warms the next one all the same. False once
    // every picture was drawn.
    bool step(long pixels);
    bool done() const { return _next >= _draws.size(); }
    std::size_t pictureCount() const { return _draws.size(); }

private:
    struct Draw {
        RefPtr<Texture2D> texture;
        Rect source;
        AffineTransform toWindow;
        Size size;
        uint8_t opacity = 255;
        Color3B tint;
        BlendMode blend = BlendMode::Normal;
        long area = 0;                 // window pixels the picture's box spans
        Canvas::PixelBox band;         // two rows across the middle of that box
        bool warmed = false;
    };
    class Recorder;
    void warm(Draw& draw);

    std::vector<Draw> _draws;
    std::size_t _next = 0;
    std::unique_ptr<PixmanCanvas> _scratch;
};

}  // namespace engine
