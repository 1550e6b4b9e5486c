// The grown-up check in front of every door out of the game (a web page, the software centre, the
// mail program): three numbers spelled out in words in the game's language, to be tapped in that
// order on a keypad of the digits 1 to 9.
//
// A grown-up reads the words and taps; a child who cannot read yet and taps around hits the right
// three keys in a row once in 729 tries, and the first wrong key ends the check (nothing opens).
// No typing is needed, so the check works with a mouse, a touchscreen or one finger.
//
// This class is the check's logic and its layout; DoorOverlay draws it and DoorKeeper runs it. The
// numbers come from the gate's own generator, seeded once, so a test that knows the seed knows
// every challenge.
#pragma once

#include <array>
#include <random>

class ParentGate {
public:
    static constexpr int kLength = 3;  // numbers to tap

    enum class Result { Going, Passed, Failed };

    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool contains(float px, float py) const {
            return px >= static_cast<float>(x) && px < static_cast<float>(x + w) && py >= static_cast<float>(y) &&
                   py < static_cast<float>(y + h);
        }
    };

    explicit ParentGate(unsigned seed) : _random(seed) {}

    // ---- the check ----------------------------------------------------------------------------
    // Draws a new challenge of kLength digits 1..9 (a digit may repeat) and forgets what was entered.
    void begin();
    const std::array<int, kLength>& challenge() const { return _challenge; }
    // How many digits of the challenge have been tapped so far.
    int entered() const { return _entered; }
    // A tap on key `digit` (1..9): Passed after the last right digit, Failed on a wrong one (the
    // check is then over), Going otherwise.
    Result press(int digit);

    // ---- layout on a w x h pixel output (origin top left) ------------------------------------
    // The card the check is drawn on.
    static Box card(int w, int h);
    // The key of `digit` (1..9), in three rows 1-2-3, 4-5-6, 7-8-9 like a phone's keypad.
    static Box key(int w, int h, int digit);
    // The digit whose key is at (x, y), or 0.
    static int keyAt(int w, int h, float x, float y);
    // The cancel cross in the card's top-right corner.
    static Box cancel(int w, int h);

private:
    std::mt19937 _random;
    std::array<int, kLength> _challenge{};
    int _entered = 0;
};
