// What the desktop window shows while a simulated rewarded video plays: the video covers the game
// as a device's advert does, with the seconds left in large digits, a progress bar, and a close
// button at the middle of the top edge, clear of the game's corner buttons (a press there, or the
// back key, closes the video early).
// Drawn with the SDL renderer over the presented game frame; no fonts or pictures needed.
#pragma once

struct SDL_Renderer;

namespace VideoOverlay {

// Draws the overlay over the whole `w` x `h` pixel output. `secondsLeft` is shown as digits,
// `progress` (0..1) fills the bar.
void draw(SDL_Renderer* renderer, int w, int h, int secondsLeft, float progress);
// Whether the pixel point (x, y) is on the close button of a `w` x `h` output.
bool hitsClose(int w, int h, float x, float y);

}  // namespace VideoOverlay
