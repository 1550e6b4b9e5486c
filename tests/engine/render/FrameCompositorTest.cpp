// The window's frame is redrawn only where the scene changed, with the bytes of a full redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/base/Ref.h"
#include "engine/render/DisplayList.h"
#include "engine/render/FrameCompositor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kW = 120, kH = 90;

// A tree of a rotated, a scaled and a tinted picture over an opaque one, and a half-transparent
// fill: the compositor's different paths.
struct Stage {
    RefPtr<Node> root{Node::create()};
    Sprite* back = Sprite::createWithTexture(rendertest::opaqueTexture(kW, kH));
    Sprite* turned = Sprite::createWithTexture(rendertest::solidTexture(16, 10, {200, 40, 40, 180}));
    Sprite* scaled = Sprite::createWithTexture(rendertest::opaqueTexture(9, 7));
    Sprite* tinted = Sprite::createWithTexture(rendertest::solidTexture(12, 12, {255, 255, 255, 255}));
    Stage() {
        back->setPosition(kW / 2.0f, kH / 2.0f);
        turned->setPosition(30.3f, 60.7f);
        turned->setRotation(33);
        scaled->setPosition(80.25f, 30.5f);
        scaled->setScale(2.35f);
        tinted->setPosition(100, 70);
        tinted->setColor({30, 200, 90});
        for (Node* n : {static_cast<Node*>(back), static_cast<Node*>(turned), static_cast<Node*>(scaled),
                        static_cast<Node*>(tinted)})
            root->addChild(n);
    }
    void draw(Canvas& canvas) const { root->visit(canvas, AffineTransform::identity(), 1.0f); }
};

bool sameAsFullRedraw(const FrameCompositor& compositor, const Stage& stage) {
    PixmanCanvas full(kW, kH);
    full.clear(Color4B(0, 0, 0, 255));
    stage.draw(full);
    return std::memcmp(compositor.frame()->getPixels(), full.getPixels(), std::size_t(kW) * kH * 4) == 0;
}

bool covers(const DamageRegion& damage, int x, int y) {
    for (const Canvas::PixelBox& b : damage.boxes())
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

// Two full-window grey layers over the stage and a large turned picture over them (a busy top
// when it moves), as a popup's animation over its grey layer.
Sprite* addGreyLayersAndTop(Stage& stage) {
    for (int i = 0; i < 2; ++i) {
        auto* grey = Sprite::createWithTexture(rendertest::solidTexture(kW, kH, {0, 0, 0, 90}));
        grey->setPosition(kW / 2.0f, kH / 2.0f);
        stage.root->addChild(grey);
    }
    Sprite* top = Sprite::createWithTexture(rendertest::solidTexture(30, 30, {255, 220, 120, 160}));
    top->setScale(2.1f);
    top->setRotation(17);
    stage.root->addChild(top);
    return top;
}

// A popup's grey layer (a small picture of one colour scaled past the window, faded out) and the
// popup over it, added to the stage.
struct GreyAndPopup {
    Sprite* grey;
    Sprite* popup;
};
GreyAndPopup addGreyAndPopup(Stage& stage) {
    Sprite* grey = Sprite::createWithTexture(rendertest::solidTexture(8, 8, {42, 23, 55, 153}));
    grey->setPosition(kW / 2.0f, kH / 2.0f);
    grey->setScale(kW * 3 / 8.0f, kH * 3 / 8.0f);
    grey->setOpacity(0);
    stage.root->addChild(grey);
    Sprite* popup = Sprite::createWithTexture(rendertest::opaqueTexture(60, 40));
    popup->setPosition(kW / 2.0f + 0.3f, kH / 2.0f + 0.6f);
    stage.root->addChild(popup);
    return {grey, popup};
}

// Each case drains the autorelease pool at its end, as the frame loop would.
class FrameCompositorTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};
TEST_F(FrameCompositorTest, DrawsNothingWhenNothingChangedAndOnlyAroundAChange) {
    struct Case {
        std::string what;
        std::function<void(Stage&)> change;
        int insideX, insideY;  // a pixel the change must redraw (y up)
    };
    const Case cases[] = {
        {"a moved picture, its old place", [](Stage& s) { s.scaled->setPosition(60.6f, 20.1f); }, 84, 30},
        {"a moved picture, its new place", [](Stage& s) { s.scaled->setPosition(60.6f, 20.1f); }, 60, 20},
        {"a turn", [](Stage& s) { s.turned->setRotation(70); }, 30, 60},
        {"a hidden picture", [](Stage& s) { s.tinted->setVisible(false); }, 100, 70},
        {"an opacity", [](Stage& s) { s.turned->setOpacity(90); }, 30, 60},
        {"a colour", [](Stage& s) { s.tinted->setColor({255, 0, 0}); }, 100, 70},
        {"a removed picture", [](Stage& s) { s.scaled->removeFromParent(); }, 80, 30},
        {"an added picture",
         [](Stage& s) {
             Sprite* extra = Sprite::createWithTexture(rendertest::solidTexture(5, 5, {0, 0, 255, 255}));
             extra->setPosition(10, 10);
             s.root->addChild(extra);
         },
         10, 10},
        {"new pixels in a picture",
         [](Stage& s) {
             Texture2D* texture = s.tinted->getTexture();
             Image* image = rendertest::solidImage(12, 12, {255, 255, 255, 255});
             image->getData()[0] = 0;
             texture->updateWithImage(image, 0, 0, 1, 1);
         },
         100, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        FrameCompositor compositor;
        auto draw = [&] { return compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); }); };
        EXPECT_TRUE(draw().isWholeFrame()) << "the first frame is drawn whole";
        EXPECT_TRUE(draw().empty()) << "an untouched scene draws nothing";
        c.change(stage);
        const DamageRegion& damage = draw();
        EXPECT_TRUE(covers(damage, c.insideX, c.insideY));
        EXPECT_FALSE(covers(damage, 2, kH - 3)) << "a far corner is left alone";
        EXPECT_LT(damage.area(), kW * kH / 3);
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage));
        EXPECT_TRUE(draw().empty()) << "after the change, nothing more to draw";
    }
}

TEST_F(FrameCompositorTest, ManySmallChangesStayAFewBoxesWithTheBytesOfAFullRedraw) {
    Stage stage;
    std::vector<Sprite*> dots;
    for (int i = 0; i < 40; ++i) {
        Sprite* dot = Sprite::createWithTexture(rendertest::solidTexture(3, 3, {255, 255, 0, 200}));
        dot->setPosition(float(i * 29 % kW) + 0.4f, float(i * 17 % kH) + 0.7f);
        stage.root->addChild(dot);
        dots.push_back(dot);
    }
    FrameCompositor compositor;
    for (int frame = 0; frame < 6; ++frame) {
        for (std::size_t i = 0; i < dots.size(); ++i)
            if ((i + frame) % 3 == 0) dots[i]->setPosition(dots[i]->getPosition() + Vec2(1.3f, -0.6f));
        const DamageRegion& damage = compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
        EXPECT_LE(int(damage.boxes().size()), DamageRegion::kMaxBoxes);
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
    }
}

// A background scaled up from half the window fades into its last pixels along the edges, over
// what lies under it (here a coloured layer): a picture moving along the edge and in a corner is
// redrawn with the bytes of a full redraw, the strips the background leaves included.
TEST_F(FrameCompositorTest, ChangesAlongTheEdgeOfAnUpscaledBackgroundHaveTheBytesOfAFullRedraw) {
    Stage stage;
    stage.back->setTexture(rendertest::opaqueTexture(kW / 2, kH / 2));
    stage.back->setTextureRect(Rect(0, 0, kW / 2.0f, kH / 2.0f));
    stage.back->setScale(2.0f);
    Sprite* under = Sprite::createWithTexture(rendertest::solidTexture(kW, kH, {40, 90, 250, 255}));
    under->setPosition(kW / 2.0f, kH / 2.0f);
    stage.root->addChild(under, -1);
    FrameCompositor compositor;
    for (int frame = 0; frame < 8; ++frame) {
        stage.scaled->setPosition(kW - 6 - 1.7f * frame, 4.3f + 0.4f * frame);
        stage.tinted->setPosition(3.2f + frame, kH / 2.0f + 0.6f * frame);
        const DamageRegion& damage = compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
        if (frame > 0) {
            EXPECT_LT(damage.area(), kW * kH / 2) << "frame " << frame;
        }
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
    }
}

// A busy top (a large picture moving every frame) over still layers (the stage and two
// full-window grey layers): the still layers are kept and copied, with the bytes of a full
// redraw; a change under the top lets them go and keeps the frame right, and once the layers
// stand still again the kept frame is brought up to date where they changed.
TEST_F(FrameCompositorTest, StillLayersUnderABusyTopAreKeptAndLetGoWhenTheyChange) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;  // under the top
        int at;                              // the frame it changes on
    };
    // The kept layers are made a band a frame from frame 5 (the head steady), used from frame 8.
    const Case cases[] = {
        {"a layer turns", [](Stage& s) { s.turned->setRotation(50); }, 15},
        {"a layer turns while they are being made", [](Stage& s) { s.turned->setRotation(50); }, 5},
        {"a layer between others goes", [](Stage& s) { s.scaled->removeFromParent(); }, 15},
        {"a layer comes",
         [](Stage& s) {
             Sprite* more = Sprite::createWithTexture(rendertest::solidTexture(14, 9, {20, 160, 220, 200}));
             more->setPosition(5.5f, 2.25f);
             s.turned->addChild(more);  // drawn right after it, under the rest
         },
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        Sprite* top = addGreyLayersAndTop(stage);
        FrameCompositor compositor;
        bool kept = false;
        for (int frame = 0; frame < 30; ++frame) {
            top->setPosition(30.0f + frame * 2.3f, 40.0f + frame * 0.7f);
            if (frame == c.at) c.change(stage);
            compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
            kept = kept || compositor.stillLayerCommands() > 0;
            EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
            if (frame == c.at) {
                EXPECT_EQ(compositor.stillLayerCommands(), 0u) << "a change under the top lets them go";
            }
        }
        EXPECT_TRUE(kept) << "the still layers were kept while only the top moved";
        EXPECT_GT(compositor.stillLayerCommands(), 0u) << "and kept again once they stood still";
    }
}

// A popup's grey layer fading in over the whole frame (a small picture of one colour scaled
// past the window) damages every pixel every frame: the layers under it are kept from its first
// changed frame, even with a layer among them moving, and every frame keeps the bytes of a full
// redraw (the grey blended as they are copied), the popup scaling in over it included.
TEST_F(FrameCompositorTest, LayersUnderAFadingGreyAreKeptFromItsFirstFrameWithTheBytesOfAFullRedraw) {
    struct Case {
        const char* what;
        bool busyUnder;  // a layer under the grey moves every frame
        bool popup;      // a picture scales in over the grey
    };
    const Case cases[] = {{"over a still stage", false, false},
                          {"over a layer moving under it", true, false},
                          {"with a popup scaling in over it", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        const auto [grey, popup] = addGreyAndPopup(stage);
        popup->setScale(0);
        FrameCompositor compositor;
        for (int frame = 0; frame < 12; ++frame) {
            if (frame >= 2) grey->setOpacity(uint8_t(std::min(255, (frame - 1) * 26)));
            if (c.busyUnder) stage.turned->setRotation(33.0f + frame * 7);
            if (c.popup) popup->setScale(0.1f * frame);
            const DamageRegion& damage = compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
            EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
            if (frame >= 2) {
                EXPECT_TRUE(damage.isWholeFrame()) << "frame " << frame;
                EXPECT_EQ(compositor.stillLayerCommands(), 4u) << "the stage under the grey, frame " << frame;
            }
        }
    }
}

// A popup standing over its grey joins the kept layers; the layers under the grey are set aside
// meanwhile, so that the grey fading out when the popup closes starts from them (brought up to
// date where a layer under the grey changed since): kept from the fade out's first frame, the
// bytes those of a full redraw throughout.
TEST_F(FrameCompositorTest, TheLayersUnderAGreyAtRestAreSetAsideForItsFadeOut) {
    Stage stage;
    Sprite* grey = addGreyAndPopup(stage).grey;
    Sprite* busy = Sprite::createWithTexture(rendertest::solidTexture(10, 10, {250, 250, 40, 220}));
    stage.root->addChild(busy);  // a small animation over the popup keeps the kept layers in use
    FrameCompositor compositor;
    const int fadeIn = 10, stand = FrameCompositor::kUnderGrowFrames + 20, fadeOut = 10;
    for (int frame = 0; frame < fadeIn + stand + fadeOut; ++frame) {
        if (frame < fadeIn) grey->setOpacity(uint8_t(25 * (frame + 1)));
        else if (frame >= fadeIn + stand) grey->setOpacity(uint8_t(255 - 25 * (frame - fadeIn - stand + 1)));
        busy->setPosition(10.0f + (frame % 7) * 3.3f, 12.0f + (frame % 5) * 2.1f);
        if (frame == fadeIn + stand - 5) stage.turned->setRotation(61);  // under the grey, set aside before
        compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
        if (frame == fadeIn + stand - 6) {
            EXPECT_EQ(compositor.stillLayerCommands(), 6u) << "the grey and the popup joined the kept layers";
        }
        if (frame >= fadeIn + stand) {
            EXPECT_EQ(compositor.stillLayerCommands(), 4u) << "the stage under the grey, frame " << frame;
        }
    }
}

// The kept still layers are a frame of memory: they go once the busy top has stopped and they
// save no drawing (kUnderKeepFrames frames later), and they are never made under an opaque cover
// of the whole frame (the loading curtain over a screen whose animations go on beneath).
TEST_F(FrameCompositorTest, StillLayersGoWhenTheBusyTopEndsAndAreNotMadeUnderACover) {
    struct Case {
        const char* what;
        bool cover;  // an opaque full-frame picture over everything but the busy top
    };
    for (const Case c : {Case{"busy top over the stage", false}, Case{"busy top under a full cover", true}}) {
        SCOPED_TRACE(c.what);
        Stage stage;
        Sprite* top = addGreyLayersAndTop(stage);
        if (c.cover) {
            Sprite* curtain = Sprite::createWithTexture(rendertest::opaqueTexture(kW + 8, kH + 8));
            curtain->setPosition(kW / 2.0f, kH / 2.0f);
            stage.root->addChild(curtain);
        }
        FrameCompositor compositor;
        bool kept = false;
        const int busyFrames = 20, calmFrames = FrameCompositor::kUnderKeepFrames + 5;
        for (int frame = 0; frame < busyFrames + calmFrames; ++frame) {
            if (frame < busyFrames) top->setPosition(30.0f + frame * 2.3f, 40.0f + frame * 0.7f);
            compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
            if (frame < busyFrames) kept = kept || compositor.keepsStillLayers();
            if (frame % 10 == 0 || frame == busyFrames + calmFrames - 1) {
                ASSERT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
            }
        }
        EXPECT_EQ(kept, !c.cover) << "kept while the top moved over layers it would redraw";
        EXPECT_FALSE(compositor.keepsStillLayers()) << "let go once the top stood still";
    }
}

// A card entering over the kept layers (it moves, then comes to rest) while the top goes on
// moving: once the card has stood still long enough it joins the kept layers, which are grown,
// not made again, with the bytes of a full redraw all along.
TEST_F(FrameCompositorTest, ALayerComingToRestOverTheKeptLayersJoinsThem) {
    Stage stage;
    for (int i = 0; i < 2; ++i) {
        auto* grey = Sprite::createWithTexture(rendertest::solidTexture(kW, kH, {0, 0, 0, 90}));
        grey->setPosition(kW / 2.0f, kH / 2.0f);
        stage.root->addChild(grey);
    }
    Sprite* card = Sprite::createWithTexture(rendertest::solidTexture(kW / 2, kH / 2, {250, 250, 240, 230}));
    stage.root->addChild(card);
    Sprite* top = Sprite::createWithTexture(rendertest::solidTexture(30, 30, {255, 220, 120, 160}));
    top->setScale(2.1f);
    top->setRotation(17);
    stage.root->addChild(top);
    FrameCompositor compositor;
    constexpr int kEntrance = 12;
    std::size_t underTheCard = 0;
    for (int frame = 0; frame < kEntrance + FrameCompositor::kUnderGrowFrames + 4; ++frame) {
        card->setPosition(kW / 2.0f, kH / 2.0f + 2.5f * float(std::max(0, kEntrance - frame)));
        top->setPosition(30.0f + frame * 2.3f, 40.0f + frame * 0.7f);
        compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); });
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "frame " << frame;
        if (frame == kEntrance) underTheCard = compositor.stillLayerCommands();
    }
    EXPECT_GT(underTheCard, 0u) << "the layers under the moving card were kept";
    EXPECT_EQ(compositor.stillLayerCommands(), underTheCard + 1) << "the card at rest joined them";
}

TEST_F(FrameCompositorTest, FullRedrawDrawsTheWholeFrameEveryTime) {
    Stage stage;
    FrameCompositor compositor;
    compositor.setFullRedraw(true);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); }).isWholeFrame());
        EXPECT_TRUE(sameAsFullRedraw(compositor, stage));
    }
}

TEST_F(FrameCompositorTest, DrawsIntoGivenMemoryWithTheBytesOfAFullRedraw) {
    // The window's own pixels: a frame drawn there changes box by box, as in the compositor's own
    // memory; moving between the two memories, or pixels drawn over from outside and then
    // invalidate(), redraws it whole.
    Stage stage;
    FrameCompositor compositor;
    std::vector<uint32_t> window(std::size_t(kW) * kH, 0x12345678u), other(window);
    auto draw = [&] { return compositor.draw(kW, kH, [&](Canvas& canvas) { stage.draw(canvas); }); };
    compositor.drawInto(window.data(), kW, kH);
    EXPECT_TRUE(draw().isWholeFrame());
    ASSERT_EQ(compositor.frame()->getPixels(), window.data());
    EXPECT_TRUE(sameAsFullRedraw(compositor, stage));

    stage.scaled->setPosition(60.6f, 20.1f);
    EXPECT_FALSE(draw().isWholeFrame());
    EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "a change redrawn in place";

    std::fill_n(window.begin(), kW * 10, 0xFFFF00FFu);  // an overlay drawn over the top rows
    compositor.invalidate();
    EXPECT_TRUE(draw().isWholeFrame());
    EXPECT_TRUE(sameAsFullRedraw(compositor, stage)) << "what the overlay covered is drawn again";

    compositor.drawInto(other.data(), kW, kH);
    stage.turned->setRotation(70);
    EXPECT_TRUE(draw().isWholeFrame()) << "new memory holds nothing of the frame";
    EXPECT_EQ(compositor.frame()->getPixels(), other.data());
    EXPECT_TRUE(sameAsFullRedraw(compositor, stage));

    compositor.drawInto(other.data(), kW + 1, kH);  // memory of another size is not drawn into
    EXPECT_TRUE(draw().isWholeFrame());
    EXPECT_NE(compositor.frame()->getPixels(), other.data());
    EXPECT_TRUE(sameAsFullRedraw(compositor, stage));
    EXPECT_TRUE(draw().empty()) << "its own memory, kept from then on";
}

// A button with a translucent rim of uneven widths around an opaque inside of a different colour
// in every pixel, pulsing over a background scaled up from half the window (as the game's start
// button over its background): what is under its inside is drawn only around it, with the bytes
// of a full redraw, whole or through a part of the texture, at its natural size, along the
// window's edge; flipped, no inside is known.
TEST_F(FrameCompositorTest, APulsingButtonsOpaqueInsideHidesWhatIsUnderItWithTheBytesOfAFullRedraw) {
    constexpr int w = 320, h = 260, bw = 60, bh = 48;
    Image* image = Image::create(bw, bh);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * bw + x) * 4;
            const bool inside = x >= 3 && x < bw - 9 && y >= 2 && y < bh - 7;
            p[0] = uint8_t(x * 9), p[1] = uint8_t(y * 11), p[2] = uint8_t(x ^ y), p[3] = inside ? 255 : uint8_t(60 + x);
        }
    struct Case {
        std::string what;
        Rect rect;
        bool flipped;
        bool hides;  // the button's command is known to set its inside
    };
    const Case cases[] = {
        {"whole", Rect(0, 0, bw, bh), false, true},
        {"a part of the texture", Rect(1.4f, 0.6f, bw - 4.2f, bh - 3.3f), false, true},
        {"flipped", Rect(0, 0, bw, bh), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> root(Node::create());
        Sprite* back = Sprite::createWithTexture(rendertest::opaqueTexture(w / 2, h / 2));
        back->setPosition(w / 2.0f, h / 2.0f);
        back->setScale(2.0f);
        Sprite* button = Sprite::createWithTexture(Texture2D::createWithImage(image));
        button->setTextureRect(c.rect);
        button->setFlippedX(c.flipped);
        Sprite* sparkle = Sprite::createWithTexture(rendertest::solidTexture(3, 3, {255, 255, 200, 150}));
        for (Node* n : {static_cast<Node*>(back), static_cast<Node*>(button), static_cast<Node*>(sparkle)})
            root->addChild(n);
        auto draw = [&](Canvas& canvas) { root->visit(canvas, AffineTransform::identity(), 1.0f); };
        FrameCompositor compositor;
        const float scales[] = {2.6f, 3.6f, 3.0f, 1.0f, 3.3f, 2.8f, 3.2f};
        for (int frame = 0; frame < 7; ++frame) {
            // The last frames along the right edge, where the background fades out.
            const float x = frame < 5 ? 150.3f + 2.1f * float(frame % 3) : float(w) - 50.4f;
            button->setPosition(x, 130.6f - 1.7f * float(frame % 2));
            button->setScale(scales[frame]);
            sparkle->setPosition(x - 3.5f + float(frame), 132.2f);
            compositor.draw(w, h, draw);
            PixmanCanvas full(w, h);
            full.clear(Color4B(0, 0, 0, 255));
            draw(full);
            EXPECT_EQ(0, std::memcmp(compositor.frame()->getPixels(), full.getPixels(), std::size_t(w) * h * 4))
                << "frame " << frame;
        }
        button->setPosition(150.3f, 130.6f);  // the second frame's, whole in the window
        button->setScale(scales[1]);
        DisplayList list;
        list.reset(w, h);
        draw(list);
        const auto found = std::find_if(list.commands().begin(), list.commands().end(), [&](const DisplayList::Command& command) {
            return command.picture == button->getTexture();
        });
        ASSERT_NE(found, list.commands().end());
        EXPECT_EQ(!found->covers.empty(), c.hides);
        if (c.hides) {
            EXPECT_GE(long(found->covers.x1 - found->covers.x0) * (found->covers.y1 - found->covers.y0),
                      DisplayList::kHiddenPixels) << "large enough to hide what is under it";
        }
    }
}

}  // namespace
