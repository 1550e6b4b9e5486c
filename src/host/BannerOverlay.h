// What the desktop window shows where a device would show its banner advert, while the simulated
// adverts (--ads simulated) have a banner up: a light placeholder strip along the bottom, with an
// "AD" badge and the words "ADVERT PLACEHOLDER", so a player sees at once what the strip stands for.
// Drawn with the SDL renderer over the presented game frame; no fonts or pictures needed.
#pragma once

struct SDL_Renderer;

namespace BannerOverlay {

// Draws the placeholder over the bottom `bannerHeight` pixels of a `w` x `h` pixel output.
void draw(SDL_Renderer* renderer, int w, int h, int bannerHeight);

}  // namespace BannerOverlay
