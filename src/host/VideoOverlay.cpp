#include "host/VideoOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace {

// Segments a..g of a seven-segment digit, one bit each (a = top, then clockwise, g = middle).
constexpr unsigned char kDigitSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

void fill(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

// One digit with its top-left corner at (x, y), `h` tall and h / 2 wide.
void digit(SDL_Renderer* renderer, int x, int y, int h, int value, SDL_Color c) {
    const int w = h / 2, t = std::max(h / 7, 3), half = h / 2;
    const unsigned bits = kDigitSegments[value % 10];
    if (bits & 0x01) fill(renderer, x, y, w, t, c);                          // a
    if (bits & 0x02) fill(renderer, x + w - t, y, t, half, c);               // b
    if (bits & 0x04) fill(renderer, x + w - t, y + half, t, h - half, c);    // c
    if (bits & 0x08) fill(renderer, x, y + h - t, w, t, c);                  // d
    if (bits & 0x10) fill(renderer, x, y + half, t, h - half, c);            // e
    if (bits & 0x20) fill(renderer, x, y, t, half, c);                       // f
    if (bits & 0x40) fill(renderer, x, y + half - t / 2, w, t, c);           // g
}

struct Box {
    int x, y, size;
};

// At the top in the middle: the corners hold the game's buttons (the settings column on the left,
// the next arrow on the right), the middle of the top edge only the coin counter, which takes no
// touch. A press that comes just too late for the cross must not land on a control.
Box closeBox(int w, int h) {
    const int size = std::max(std::min(w, h) / 9, 24);
    return {(w - size) / 2, size / 3, size};
}

}  // namespace

namespace VideoOverlay {

void draw(SDL_Renderer* renderer, int w, int h, int secondsLeft, float progress) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    fill(renderer, 0, 0, w, h, {24, 16, 40, 235});

    // The "film": a soft lavender screen in a purple frame.
    const int screenW = w * 8 / 10, screenH = h * 4 / 10;
    const int sx = (w - screenW) / 2, sy = (h - screenH) / 2;
    fill(renderer, sx - 4, sy - 4, screenW + 8, screenH + 8, {123, 85, 196, 255});
    fill(renderer, sx, sy, screenW, screenH, {230, 216, 255, 255});

    // The seconds left, large, in the middle of the screen.
    const std::string text = std::to_string(std::max(secondsLeft, 0));
    const int digitH = screenH / 2, digitW = digitH / 2, gap = digitH / 6;
    const int textW = static_cast<int>(text.size()) * digitW + static_cast<int>(text.size() - 1) * gap;
    int x = (w - textW) / 2;
    for (char c : text) {
        digit(renderer, x, sy + (screenH - digitH) / 2, digitH, c - '0', {255, 111, 158, 255});
        x += digitW + gap;
    }

    // The progress bar under the screen.
    const int barH = std::max(h / 60, 6), barY = sy + screenH + barH * 2;
    fill(renderer, sx, barY, screenW, barH, {90, 70, 120, 255});
    fill(renderer, sx, barY, static_cast<int>(screenW * std::clamp(progress, 0.0f, 1.0f)), barH, {255, 201, 60, 255});

    // The close button: a rounded-looking square with a cross of short bars.
    const Box box = closeBox(w, h);
    fill(renderer, box.x, box.y, box.size, box.size, {255, 255, 255, 200});
    const int t = std::max(box.size / 8, 2);
    for (int i = t; i < box.size - t; i += std::max(t / 2, 1)) {
        fill(renderer, box.x + i, box.y + i, t, t, {201, 71, 126, 255});
        fill(renderer, box.x + box.size - i - t, box.y + i, t, t, {201, 71, 126, 255});
    }
}

bool hitsClose(int w, int h, float x, float y) {
    const Box box = closeBox(w, h);
    return x >= static_cast<float>(box.x) && x < static_cast<float>(box.x + box.size) &&
           y >= static_cast<float>(box.y) && y < static_cast<float>(box.y + box.size);
}

}  // namespace VideoOverlay
