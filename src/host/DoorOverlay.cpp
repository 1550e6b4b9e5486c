/*
 * Paints the check, the quit question or a notice straight onto the renderer, with shapes built
 * mostly from one-pixel rows and texts kept as textures. The three draw methods measure everything
 * from w, h and the static boxes, so what is drawn lines up with the boxes a press is tested
 * against. Each of them advances _frame, the clock that text() uses to date its cached entries and
 * drop old ones. The cache serves one renderer at a time, while the shape helpers keep no state of
 * their own beyond the draw colour and blend mode they leave set.
 */
#include "host/DoorOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"
#include "host/DoorTexts.h"

namespace {

using Box = ParentGate::Box;

struct Rgba {
    Uint8 r, g, b, a;
};

constexpr Rgba kShade{40, 24, 56, 200};        // over the game
constexpr Rgba kCard{255, 247, 251, 255};      // soft pink-white
constexpr Rgba kCardEdge{214, 120, 168, 255};  // a darker pink outline
constexpr Rgba kKey{255, 214, 232, 255};
constexpr Rgba kKeyEdge{201, 71, 126, 255};
constexpr Rgba kDotEmpty{230, 208, 222, 255};
constexpr Rgba kDotFull{201, 71, 126, 255};
constexpr Rgba kYes{88, 190, 120, 255}, kYesEdge{46, 140, 80, 255};
constexpr Rgba kNo{240, 98, 110, 255}, kNoEdge{176, 52, 66, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr unsigned kInk = 0x5a3d5c;  // text on the card

// Opacity scales the alpha only: kShade's 200 at opacity 0.5 becomes 100. Values outside 0..1 are
// clamped, so the cast to Uint8 cannot wrap.
SDL_Color sdl(Rgba c, float opacity = 1) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * std::clamp(opacity, 0.0f, 1.0f)))};
}

// Without an index list every three vertices make one triangle, so the count has to be a multiple
// of three.
void triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices) {
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

SDL_Vertex vertex(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

// Fills one run of pixels per row, so neighbouring parts of a shape never leave a seam of what
// lies under them between them (triangles that share an edge can, in the software renderer) nor
// blend twice where they meet.
void fillRows(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rows, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
}

// A filled rounded rectangle, its corners quarter discs of `radius`.
void roundRect(SDL_Renderer* renderer, Box b, int radius, Rgba colour, float opacity = 1) {
    // A radius over half the shorter side is cut to that half, so opposite corner bands do not
    // overlap.
    const float r = static_cast<float>(std::clamp(radius, 0, std::min(b.w, b.h) / 2));
    std::vector<SDL_Rect> rows;
    rows.reserve(static_cast<std::size_t>(std::max(b.h, 0)));
    for (int y = 0; y < b.h; ++y) {
        // How far the row's centre lies inside a corner band, and how far in the corner's arc is there.
        const float at = static_cast<float>(y) + 0.5f;
        const float dy = std::max({r - at, at - (static_cast<float>(b.h) - r), 0.0f});
        // For a box 40 x 40 with radius 10, row 0 has its centre at 0.5, so dy is 9.5 and the row
        // starts round(10 - 3.12) = 7 px in and is 26 px wide. Row 10 lies below the corner band:
        // dy is 0 and it spans the full width.
        const int in = static_cast<int>(std::lround(r - std::sqrt(std::max(r * r - dy * dy, 0.0f))));
        if (b.w - 2 * in > 0) rows.push_back({b.x + in, b.y + y, b.w - 2 * in, 1});
    }
    fillRows(renderer, rows, sdl(colour, opacity));
}

// A rounded box with an outline `edge` px wide in a darker shade.
void button(SDL_Renderer* renderer, Box b, Rgba fill, Rgba outline, float opacity = 1) {
    // The outline is a whole box with the fill laid over it, inset by `edge`. Taking `edge` off
    // the inner radius keeps both curves around the same centre: a box 280 px square gets an edge
    // of 10 and radii of 70 and 60.
    const int edge = std::max(b.w / 28, 3), radius = std::min(b.w, b.h) / 4;
    roundRect(renderer, b, radius, outline, opacity);
    roundRect(renderer, {b.x + edge, b.y + edge, b.w - 2 * edge, b.h - 2 * edge}, radius - edge, fill, opacity);
}

void disc(SDL_Renderer* renderer, float cx, float cy, float r, Rgba colour) {
    std::vector<SDL_Rect> rows;
    // Rows are judged at their centre, and those outside the circle are skipped, which keeps the
    // square root's argument positive. With centre (10, 10) and r = 2, row 8 has dy = -1.5 and
    // covers 2 px, row 9 has dy = -0.5 and covers 4.
    const int top = static_cast<int>(std::floor(cy - r)), bottom = static_cast<int>(std::ceil(cy + r));
    for (int y = top; y < bottom; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        if (std::fabs(dy) >= r) continue;
        const float half = std::sqrt(r * r - dy * dy);
        const int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
        if (x1 > x0) rows.push_back({x0, y, x1 - x0, 1});
    }
    fillRows(renderer, rows, sdl(colour));
}

// A stroke from (ax, ay) to (bx, by), `t` px thick, with round ends.
void stroke(SDL_Renderer* renderer, float ax, float ay, float bx, float by, float t, Rgba colour) {
    const SDL_Color c = sdl(colour);
    // The floor of 1 avoids a division by zero when both ends coincide; the two discs then still
    // draw a dot.
    const float dx = bx - ax, dy = by - ay, length = std::max(std::hypot(dx, dy), 1.0f);
    // The stroke's normal, scaled to half the thickness: from (0, 0) to (10, 0) with t = 4 it is
    // (0, 2), and the bar reaches from y = -2 to y = 2.
    const float nx = -dy / length * t / 2, ny = dx / length * t / 2;
    triangles(renderer, {vertex(ax + nx, ay + ny, c), vertex(bx + nx, by + ny, c), vertex(bx - nx, by - ny, c),
                         vertex(ax + nx, ay + ny, c), vertex(bx - nx, by - ny, c), vertex(ax - nx, ay - ny, c)});
    // The discs overlap the bar, which shows no darker patch as long as the colour is opaque, as
    // it is for every stroke drawn here.
    disc(renderer, ax, ay, t / 2, colour);
    disc(renderer, bx, by, t / 2, colour);
}

// `inset` is in pixels from each side of the box, and the round ends reach t / 2 further out.
void cross(SDL_Renderer* renderer, Box b, float inset, float t, Rgba colour) {
    const float x0 = static_cast<float>(b.x) + inset, y0 = static_cast<float>(b.y) + inset;
    const float x1 = static_cast<float>(b.x + b.w) - inset, y1 = static_cast<float>(b.y + b.h) - inset;
    stroke(renderer, x0, y0, x1, y1, t, colour);
    stroke(renderer, x1, y0, x0, y1, t, colour);
}

// Two strokes that share their corner point, where the round ends close the joint. In a box 100 px
// square they run (25, 52) to (43, 70) to (76, 32).
void tick(SDL_Renderer* renderer, Box b, float t, Rgba colour) {
    const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
    const float w = static_cast<float>(b.w), h = static_cast<float>(b.h);
    stroke(renderer, x + w * 0.25f, y + h * 0.52f, x + w * 0.43f, y + h * 0.70f, t, colour);
    stroke(renderer, x + w * 0.43f, y + h * 0.70f, x + w * 0.76f, y + h * 0.32f, t, colour);
}

// An open door with an arrow going out of it: "leave the game".
void doorPicture(SDL_Renderer* renderer, Box b) {
    // The points are fractions of the box, and the arrow's tip at 1.12 of the width lies outside
    // it, so the picture needs free room on its right.
    const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
    const float w = static_cast<float>(b.w), h = static_cast<float>(b.h), t = w / 14;
    roundRect(renderer, b, b.w / 10, {123, 85, 196, 255});                                          // the frame
    roundRect(renderer, {b.x + b.w / 10, b.y + b.h / 12, b.w * 8 / 10, b.h * 11 / 12}, 4, {230, 216, 255, 255});
    const SDL_Color leaf = sdl({255, 201, 60, 255});                                              // the door, ajar
    // Two triangles form the leaf: its left edge runs from 0.08 to 1.0 of the height, its right
    // edge from 0.2 to 1.02, and that slant makes it look ajar.
    triangles(renderer, {vertex(x + w * 0.1f, y + h * 0.08f, leaf), vertex(x + w * 0.55f, y + h * 0.2f, leaf),
                         vertex(x + w * 0.55f, y + h * 1.02f, leaf), vertex(x + w * 0.1f, y + h * 0.08f, leaf),
                         vertex(x + w * 0.55f, y + h * 1.02f, leaf), vertex(x + w * 0.1f, y + h, leaf)});
    disc(renderer, x + w * 0.47f, y + h * 0.6f, t * 0.7f, {176, 120, 20, 255});                   // its knob
    const Rgba arrow{201, 71, 126, 255};
    stroke(renderer, x + w * 0.62f, y + h * 0.55f, x + w * 1.12f, y + h * 0.55f, t, arrow);
    stroke(renderer, x + w * 1.12f, y + h * 0.55f, x + w * 0.98f, y + h * 0.42f, t, arrow);
    stroke(renderer, x + w * 1.12f, y + h * 0.55f, x + w * 0.98f, y + h * 0.68f, t, arrow);
}

}  // namespace

DoorOverlay::~DoorOverlay() { forget(); }

// SDL destroys a renderer's textures together with it, so the pointers kept here would be stale
// afterwards. A second call finds the map empty and does nothing, which is why the destructor can
// call it again.
void DoorOverlay::forget() {
    for (auto& entry : _texts)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    _texts.clear();
}

// Looks the text up and lays it out only on a miss. The returned reference stays good through
// further calls in the same frame with the same renderer: a map does not move its entries, and the
// sweep spares those used lately.
const DoorOverlay::Text& DoorOverlay::text(SDL_Renderer* renderer, const std::string& text, int size, int boxWidth,
                                           unsigned rgb) {
    // A texture can only be drawn by the renderer that made it, so another renderer starts with an
    // empty cache.
    if (renderer != _textRenderer) {
        forget();
        _textRenderer = renderer;
    }
    // Everything that changes the picture is in the key, so a new language or window size makes
    // new entries. Opacity is left out because it is applied when drawing; a fading notice reuses
    // one texture.
    const auto key = std::make_tuple(text, size, boxWidth, rgb);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        engine::TextStyle style;
        style.fontSize = static_cast<float>(size);
        style.dimensions = engine::Size(static_cast<float>(boxWidth), 0);
        style.hAlign = engine::TextHAlignment::CENTER;
        // `rgb` is packed as 0xRRGGBB and the casts keep the low byte of each shift: 0x5a3d5c
        // gives 90, 61, 92.
        style.color = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
        engine::Image* image = engine::TextLayout::renderText(text, style);
        Text made;
        // When nothing can be drawn the entry is still stored, with a null texture, so the layout
        // is not tried again each frame. Users of text() have to test `texture`.
        if (image && image->getWidth() > 0 && image->getHeight() > 0) {
            made.w = image->getWidth();
            made.h = image->getHeight();
            made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, made.w, made.h);
            if (made.texture) {
                // The pitch takes the image's rows as tightly packed, four bytes a pixel.
                SDL_UpdateTexture(made.texture, nullptr, image->getData(), made.w * 4);
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Texts of screens not shown for a while go, so a long game does not gather them.
        if (_texts.size() > 32) {
            for (auto old = _texts.begin(); old != _texts.end();) {
                // At _frame 500 a text last used at 439 goes and one used at 440 stays. Texts in
                // recent use are kept even when there are more than 32.
                if (_frame - old->second.lastUse > 60) {
                    if (old->second.texture) SDL_DestroyTexture(old->second.texture);
                    old = _texts.erase(old);
                } else {
                    ++old;
                }
            }
        }
        // Added after the sweep on purpose: a new entry's lastUse is still 0, so once _frame is
        // past 60 the sweep would drop it and leave `it` dangling.
        it = _texts.emplace(key, made).first;
    }
    it->second.lastUse = _frame;
    return it->second;
}

void DoorOverlay::drawText(SDL_Renderer* renderer, const std::string& value, int size, int boxWidth, unsigned rgb,
                           int centreX, int top, float opacity) {
    const Text& t = text(renderer, value, size, boxWidth, rgb);
    if (!t.texture) return;
    // The alpha stays set on the cached texture, so it is written before each draw, also for full
    // opacity.
    SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(std::lround(255 * std::clamp(opacity, 0.0f, 1.0f))));
    const SDL_Rect target{centreX - t.w / 2, top, t.w, t.h};
    SDL_RenderCopy(renderer, t.texture, nullptr, &target);
}

void DoorOverlay::drawGate(SDL_Renderer* renderer, int w, int h, const ParentGate& gate, int language) {
    // Counts frames in which the overlay draws, so cached texts do not age while nothing is shown.
    ++_frame;
    // Without blending, the half-clear shade would replace the game's picture instead of darkening
    // it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, kShade.r, kShade.g, kShade.b, kShade.a);
    SDL_RenderFillRect(renderer, nullptr);

    const Box card = ParentGate::card(w, h);
    button(renderer, card, kCard, kCardEdge);
    const Box cancel = ParentGate::cancel(w, h);
    button(renderer, cancel, kKey, kKeyEdge);
    cross(renderer, cancel, static_cast<float>(cancel.w) * 0.3f, static_cast<float>(cancel.w) / 9, kKeyEdge);

    const DoorTexts& texts = DoorTexts::of(language);
    std::string words;
    // The table starts at "one", hence digit - 1, and the challenge has to hold digits from 1 to
    // 9. In English 3, 7, 1 becomes "three, seven, one".
    for (int digit : gate.challenge()) words += (words.empty() ? "" : texts.separator) + std::string(texts.digits[digit - 1]);
    const Box firstKey = ParentGate::key(w, h, 1);
    const int key = firstKey.w;
    // The cancel key's width is left free on both sides, so the title can stay centred in the
    // window.
    const int textWidth = card.w - 2 * cancel.w;
    drawText(renderer, texts.gateTitle, std::max(key / 3, 12), textWidth, 0xc9477e, w / 2, card.y + cancel.h / 3);

    // The numbers to tap, as large as fits between the title and the dots above the keys (a
    // long sentence, or a script with tall lines, gets a smaller size).
    const float dotR = static_cast<float>(key) / 8, dotY = static_cast<float>(firstKey.y) - dotR * 3;
    const std::string ask = DoorTexts::fill(texts.gateAsk, words);
    // The room ends one radius above the dots. With keys 80 px wide at y = 400, dotR is 10 and
    // dotY 370, so it ends at 350; a card at y = 100 with a cancel key 40 px high puts askTop at
    // 150 and leaves 200 px.
    const int askTop = card.y + cancel.h * 5 / 4, askRoom = static_cast<int>(dotY - dotR * 2) - askTop;
    // The search below steps down by 2 px and stops at 11 or 10 even if the text is still too
    // tall. Each size tried is cached, so later frames only repeat map lookups.
    int askSize = std::max(key * 3 / 10, 11);
    while (askSize > 11 && text(renderer, ask, askSize, card.w - card.w / 8, kInk).h > askRoom) askSize -= 2;
    const int askH = text(renderer, ask, askSize, card.w - card.w / 8, kInk).h;
    // Centred in the room; a text taller than it starts at askTop and runs downwards, not up into
    // the title.
    drawText(renderer, ask, askSize, card.w - card.w / 8, kInk, w / 2, askTop + std::max(askRoom - askH, 0) / 2);

    // One dot per number, filled as they are tapped.
    for (int i = 0; i < ParentGate::kLength; ++i)
        disc(renderer, static_cast<float>(w) / 2 + static_cast<float>(i - 1) * dotR * 3.5f, dotY, dotR,
             i < gate.entered() ? kDotFull : kDotEmpty);

    for (int digit = 1; digit <= 9; ++digit) {
        const Box b = ParentGate::key(w, h, digit);
        button(renderer, b, kKey, kKeyEdge);
        // Placed by hand, since drawText() centres only across and a key's digit has to be centred
        // in height too.
        const Text& label = text(renderer, std::to_string(digit), b.h / 2, 0, 0x9c2f5f);
        if (label.texture) {
            SDL_SetTextureAlphaMod(label.texture, 255);
            const SDL_Rect target{b.x + (b.w - label.w) / 2, b.y + (b.h - label.h) / 2, label.w, label.h};
            SDL_RenderCopy(renderer, label.texture, nullptr, &target);
        }
    }
}

ParentGate::Box DoorOverlay::yesBox(int w, int h) {
    // At 800 x 600 the size is min(200, 100) = 100, which puts the tick at x = 275 and the cross
    // at x = 425 with 50 px between them. The floor of 40 keeps both large enough to hit in a
    // small window.
    const int size = std::max(std::min(w / 4, h / 6), 40);
    return {w / 2 - size - size / 4, h / 2, size, size};
}

ParentGate::Box DoorOverlay::noBox(int w, int h) {
    // Takes its size from yesBox(), so the two answers stay equal and mirrored about the middle.
    const int size = yesBox(w, h).w;
    return {w / 2 + size / 4, h / 2, size, size};
}

void DoorOverlay::drawQuitQuestion(SDL_Renderer* renderer, int w, int h, int language) {
    ++_frame;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, kShade.r, kShade.g, kShade.b, kShade.a);
    SDL_RenderFillRect(renderer, nullptr);
    const Box yes = yesBox(w, h), no = noBox(w, h);
    const int pad = yes.w / 3;
    // At 800 x 600 pad is 33 and the card runs from y = 150 to 433, which is 33 px below the
    // buttons. The upper part holds the door and the question.
    const Box card{yes.x - pad, h / 2 - yes.h * 3 / 2, no.x + no.w - yes.x + 2 * pad, yes.h * 5 / 2 + pad};
    button(renderer, card, kCard, kCardEdge);
    const int doorH = yes.h * 4 / 5;
    doorPicture(renderer, {w / 2 - doorH / 2 - doorH / 8, card.y + pad / 2, doorH * 5 / 8, doorH});
    // Starts below the door: in the same window the door is 80 px high from y = 166, so the text
    // begins at 251 and has 49 px before the buttons.
    drawText(renderer, DoorTexts::of(language).quitAsk, std::max(yes.h / 6, 11), card.w - pad, kInk, w / 2,
             card.y + pad / 2 + doorH + pad / 6);
    button(renderer, yes, kYes, kYesEdge);
    tick(renderer, yes, static_cast<float>(yes.w) / 9, kWhite);
    button(renderer, no, kNo, kNoEdge);
    cross(renderer, no, static_cast<float>(no.w) * 0.3f, static_cast<float>(no.w) / 9, kWhite);
}

void DoorOverlay::drawNotice(SDL_Renderer* renderer, int w, int h, const std::string& value, float opacity) {
    ++_frame;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int size = std::max(std::min(w, h) / 22, 11);
    // Fetched first for its measured size, so the band fits the wrapped text. The drawText() call
    // below passes the same arguments and so finds the same cached texture.
    const Text& t = text(renderer, value, size, w * 8 / 10, 0xffffff);
    const int pad = size * 2 / 3;
    // Two thirds down: over the photo's preview, clear of the buttons below it and of the bar.
    const Box band{w / 2 - t.w / 2 - pad, h * 2 / 3 - pad, t.w + 2 * pad, t.h + 2 * pad};
    // Band and text get the same opacity and so fade together.
    roundRect(renderer, band, size, {90, 50, 110, 235}, opacity);
    drawText(renderer, value, size, w * 8 / 10, 0xffffff, w / 2, band.y + pad, opacity);
}
