// ScrollView clipping: what the view draws stays inside its view rectangle, pixel-exact at the
// edges for every way a picture is drawn, and draws inside the view are untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../render/RenderTestUtil.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using rendertest::pixelUp;

namespace {

// Draws scroll views into an off-screen canvas and judges the clip by the resulting pixels. The
// first test combines five kinds of content with three placements and compares every canvas pixel
// with the rectangle worked out from position and scale. The content is larger than the view, so a
// hole inside counts as an error just as a stray pixel outside does. The second test draws one
// scene with and without clipping and expects identical bytes.
constexpr int kW = 200, kH = 160;
// Fully opaque, so a covered pixel must equal this colour exactly, with nothing blended in.
const Color4B kRed(230, 40, 60, 255);

// Column (or row) i is inside [lo, hi) when its centre is.
bool centreIn(int i, double lo, double hi) { return i + 0.5 >= lo && i + 0.5 < hi; }

// Holds a function instead of a node because every placement builds a new tree and needs its own
// content.
struct Content {
    std::string name;
    Node* (*make)();
};

// Centred at (60, 40), the 300 x 300 picture spans x -90 to 210 and y -110 to 190, well past the
// 100 x 60 view even when turned.
Node* bigSprite() {
    Sprite* s = Sprite::createWithTexture(rendertest::solidTexture(300, 300, kRed));
    s->setPosition(60, 40);
    return s;
}
Node* scaledSprite() {
    Node* s = bigSprite();
    s->setScale(1.37f);
    return s;
}
Node* rotatedSprite() {
    Node* s = bigSprite();
    s->setRotation(23);
    return s;
}
// Placed by its lower left corner, it spans x -150 to 250 and y -120 to 180, so the view is
// covered on all sides.
Node* colourLayer() {
    LayerColor* layer = LayerColor::create(kRed, 400, 300);
    layer->setPosition(-150, -120);
    return layer;
}
Node* tiltedColourLayer() {
    Node* layer = colourLayer();
    layer->setRotation(11);
    return layer;
}

class ScrollViewClip : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->resetForTests(); }
    void TearDown() override { Director::getInstance()->resetForTests(); }
};

}  // namespace

TEST_F(ScrollViewClip, EveryKindOfDrawStaysInsideTheViewToThePixel) {
    const Content contents[] = {{"sprite 1:1", bigSprite},       {"scaled sprite", scaledSprite},
                                {"rotated sprite", rotatedSprite}, {"colour layer", colourLayer},
                                {"tilted colour layer", tiltedColourLayer}};
    struct Placement {
        Vec2 position;
        float scale;
    };
    // Whole pixels, and edges that fall between pixel centres and exactly on them.
    const Placement placements[] = {{{20, 30}, 1}, {{10.25f, 7.75f}, 1.5f}, {{31.5f, 12.5f}, 0.75f}};
    const Size view(100, 60);
    for (const Content& content : contents) {
        for (const Placement& at : placements) {
            SCOPED_TRACE(testing::Message() << content.name << " at " << at.position.x << ", " << at.position.y
                                            << " scale " << at.scale);
            RefPtr<Node> root(Node::create());
            ScrollView* scroll = ScrollView::create(view);
            scroll->setPosition(at.position);
            scroll->setScale(at.scale);
            scroll->getContainer()->addChild(content.make());
            root->addChild(scroll);
            PixmanCanvas canvas(kW, kH);
            root->visit(canvas, AffineTransform::identity(), 1);
            EXPECT_FALSE(canvas.hasClip()) << "every clip pushed is popped";
            RefPtr<Image> image(canvas.toImage());

            // At x 10.25 and scale 1.5 the right edge is 160.25, so columns 10 to 159 are inside.
            // At 31.5 and 0.75 the edges 31.5 and 106.5 fall on pixel centres: column 31 counts as
            // inside and column 106 does not.
            const double x0 = at.position.x, x1 = x0 + view.width * at.scale;
            const double y0 = at.position.y, y1 = y0 + view.height * at.scale;
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inside = centreIn(x, x0, x1) && centreIn(y, y0, y1);
                    const Color4B p = pixelUp(image.get(), x, y);
                    // There is no tolerance for soft edges: inside must be the exact colour, and
                    // outside must have zero alpha.
                    if (inside ? p != kRed : p.a != 0) {
                        // Only the first three bad pixels are described, while the count goes on
                        // for the check after the loops.
                        if (++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << ", " << y << (inside ? " inside" : " outside") << " has alpha "
                                          << int(p.a) << ", red " << int(p.r);
                    }
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(ScrollViewClip, DrawsInsideTheViewAreTheSameBytesAsWithoutAClip) {
    // A scaled, rotated and plain picture well inside the view, then a sibling after the view
    // that reaches outside it: the clip ends with the view.
    auto scene = [](bool clipping) {
        RefPtr<Node> root(Node::create());
        ScrollView* scroll = ScrollView::create(Size(180, 140));
        scroll->setPosition(10, 10);
        scroll->setClippingToBounds(clipping);
        // Picture 0 is plain, 1 is scaled by 1.6 and 2 is turned by 17 degrees. The fractional y
        // keeps them off whole pixels, so a clip that disturbed the sampling would change the
        // bytes.
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(rendertest::opaqueTexture(30, 20));
            s->setPosition(40.0f + 50 * i, 50.3f + 10 * i);
            s->setScale(i == 1 ? 1.6f : 1.0f);
            s->setRotation(i == 2 ? 17.0f : 0.0f);
            scroll->getContainer()->addChild(s);
        }
        root->addChild(scroll);
        // This strip covers rows 0 to 5 while the view starts at row 10, so it would vanish if the
        // clip outlived the scroll view.
        root->addChild(LayerColor::create(Color4B(20, 200, 90, 128), 200, 6));
        PixmanCanvas canvas(kW, kH);
        root->visit(canvas, AffineTransform::identity(), 1);
        return canvas.copyPixels();
    };
    EXPECT_EQ(scene(true), scene(false));
}
