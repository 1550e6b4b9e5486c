// The simulated video of the desktop window: drawn over the game with its countdown and progress
// bar, and closed early by a press on its cross. Drawn here by SDL's software renderer into a
// surface; the picture is written to /tmp/video-overlay.png to look at.
#include "host/VideoOverlay.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace {

constexpr int kW = 540, kH = 960;

Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

TEST(VideoOverlay, CoversTheGameWithTheSecondsLeftABarAndACross) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);  // the game below: all white
    SDL_RenderClear(renderer);
    VideoOverlay::draw(renderer, kW, kH, 3, 0.4f);
    SDL_RenderPresent(renderer);

    Uint8 r, g, b, a;
    SDL_GetRGBA(pixelAt(surface, 5, 5), surface->format, &r, &g, &b, &a);
    EXPECT_LT(r, 60) << "the game is covered";
    // The bar is filled to 40 % of its width: yellow before, dark after.
    const int barLeft = kW / 10, barWidth = kW * 8 / 10;
    int yellow = 0;
    for (int y = kH * 7 / 10; y < kH * 8 / 10; ++y) {
        SDL_GetRGBA(pixelAt(surface, barLeft + barWidth * 2 / 10, y), surface->format, &r, &g, &b, &a);
        yellow += r == 255 && g == 201;
    }
    EXPECT_GT(yellow, 0);
    for (int y = kH * 7 / 10; y < kH * 8 / 10; ++y) {
        SDL_GetRGBA(pixelAt(surface, barLeft + barWidth * 6 / 10, y), surface->format, &r, &g, &b, &a);
        EXPECT_FALSE(r == 255 && g == 201) << y;
    }

    engine::RefPtr<engine::Image> image(engine::Image::create(kW, kH));
    for (int y = 0; y < kH; ++y)
        std::memcpy(image->getData() + y * kW * 4, static_cast<Uint8*>(surface->pixels) + y * surface->pitch, kW * 4);
    image->saveToFile("/tmp/video-overlay.png");
    image.reset();
    engine::AutoreleasePool::drain();  // no frame loop here to drain it
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The cross sits at the middle of the top edge, clear of the corners where the game keeps its
// buttons (the next arrow top right, the settings top left).
TEST(VideoOverlay, OnlyThePressOnTheCrossAtTheTopMiddleCloses) {
    EXPECT_TRUE(VideoOverlay::hitsClose(kW, kH, kW / 2, 40));
    EXPECT_FALSE(VideoOverlay::hitsClose(kW, kH, kW / 2, kH / 2));
    EXPECT_FALSE(VideoOverlay::hitsClose(kW, kH, 30, 40));
    EXPECT_FALSE(VideoOverlay::hitsClose(kW, kH, kW - 50, 40)) << "the next arrow's corner";
    EXPECT_FALSE(VideoOverlay::hitsClose(kW, kH, kW - 50, kH - 40));
}

}  // namespace
