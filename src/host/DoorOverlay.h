// What the desktop window draws over the game around its doors out: the grown-up check (a card
// with the numbers to tap spelled out, a keypad and a cancel cross), the quit question (a door
// picture, a green tick and a red cross) and a short notice at the bottom (where the photo went,
// that no mail program was found).
//
// Drawn with the SDL renderer over the presented frame, like the simulated video; the texts are
// set by the engine's text layout (every script of the game's languages, Arabic from the right)
// and kept as textures until the overlay is done with them. Layout is in output pixels, origin top
// left; the boxes a press is tested against come from ParentGate and from yesBox() / noBox().
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "host/ParentGate.h"

struct SDL_Renderer;
struct SDL_Texture;

class DoorOverlay {
public:
    DoorOverlay() = default;
    ~DoorOverlay();
    DoorOverlay(const DoorOverlay&) = delete;
    DoorOverlay& operator=(const DoorOverlay&) = delete;

    // ---- drawing (each over the whole w x h output) ------------------------------------------
    void drawGate(SDL_Renderer* renderer, int w, int h, const ParentGate& gate, int language);
    void drawQuitQuestion(SDL_Renderer* renderer, int w, int h, int language);
    // A notice in a band two thirds down, `opacity` 0..1 (it fades out at its end).
    void drawNotice(SDL_Renderer* renderer, int w, int h, const std::string& text, float opacity);
    // Drops the cached text textures (they belong to `renderer`'s lifetime; call before it goes).
    void forget();

    // ---- the quit question's answers ----------------------------------------------------------
    static ParentGate::Box yesBox(int w, int h);
    static ParentGate::Box noBox(int w, int h);

private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int lastUse = 0;
    };
    // The texture of `text` set at `size` px, wrapped in `boxWidth` and centred; cached.
    const Text& text(SDL_Renderer* renderer, const std::string& text, int size, int boxWidth, unsigned rgb);
    void drawText(SDL_Renderer* renderer, const std::string& text, int size, int boxWidth, unsigned rgb, int centreX,
                  int top, float opacity = 1);

    std::map<std::tuple<std::string, int, int, unsigned>, Text> _texts;
    SDL_Renderer* _textRenderer = nullptr;
    int _frame = 0;
};
