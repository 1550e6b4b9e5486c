#include "host/BannerOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// The letters the placeholder spells, 5 x 7 cells each, one row a byte (bit 4 = left column).
struct Glyph {
    char letter;
    unsigned char rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}}, {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}},
    {'D', {0x1e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1e}}, {'E', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f}},
    {'H', {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'O', {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}}, {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}}, {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04}},
};

void fill(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

// The width of `text` in cells: 6 per letter (5 and a gap), less the last gap.
int cellsWide(const char* text) { return static_cast<int>(std::strlen(text)) * 6 - 1; }

// `text` with its top-left corner at (x, y), each cell `cell` pixels square.
void write(SDL_Renderer* renderer, int x, int y, int cell, const char* text, SDL_Color c) {
    for (const char* p = text; *p; ++p, x += 6 * cell) {
        const Glyph* glyph = nullptr;
        for (const Glyph& g : kGlyphs)
            if (g.letter == *p) glyph = &g;
        if (!glyph) continue;  // a space
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph->rows[row] & (0x10 >> col)) fill(renderer, x + col * cell, y + row * cell, cell, cell, c);
    }
}

}  // namespace

namespace BannerOverlay {

void draw(SDL_Renderer* renderer, int w, int h, int bannerHeight) {
    if (bannerHeight <= 0 || w <= 0) return;
    const int top = h - bannerHeight;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // A pale card with a lavender edge, inset a little from the strip.
    const int inset = std::max(bannerHeight / 12, 2);
    fill(renderer, 0, top, w, bannerHeight, {123, 85, 196, 255});
    fill(renderer, inset, top + inset, w - 2 * inset, bannerHeight - 2 * inset, {246, 241, 252, 255});

    // The "AD" badge at the left, as real banners carry one.
    const int cell = std::max((bannerHeight - 4 * inset) / 9, 1);
    const int badgeH = cell * 9, badgeW = cell * (cellsWide("AD") + 4);
    const int badgeX = inset * 3, badgeY = top + (bannerHeight - badgeH) / 2;
    fill(renderer, badgeX, badgeY, badgeW, badgeH, {255, 201, 60, 255});
    write(renderer, badgeX + 2 * cell, badgeY + cell, cell, "AD", {90, 60, 20, 255});

    // The words, centred in the room right of the badge; shorter when the window is narrow.
    const int left = badgeX + badgeW + inset * 2, room = w - left - inset * 3;
    const char* text = "ADVERT PLACEHOLDER";
    int textCell = std::max((bannerHeight - 4 * inset) / 10, 1);
    if (cellsWide(text) * textCell > room) text = "ADVERT";
    while (textCell > 1 && cellsWide(text) * textCell > room) --textCell;
    const int textW = cellsWide(text) * textCell;
    write(renderer, left + std::max((room - textW) / 2, 0), top + (bannerHeight - 7 * textCell) / 2, textCell, text,
          {110, 90, 140, 255});
}

}  // namespace BannerOverlay
