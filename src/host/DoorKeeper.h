// Keeps the doors out of the game in the desktop window: every door (the privacy policy, more
// games, rating, mailing the photo) waits behind the grown-up check (ParentGate) unless the player
// turned it off (--no-parent-check); the back key that would close the game asks first; a photo
// saved, a mail program missing or a page that would not open is said in a short notice.
//
// The host hands it the presses and the back key before the game (takesPress(), takesBack());
// while the check or the question is shown it takes them all, and the game below gets none. It is
// drawn last over the presented frame (draw()), and ticks once a frame (onFrame()), which also
// reaps the desktop's commands.
#pragma once

#include <functional>
#include <string>

#include "host/DoorOpener.h"
#include "host/DoorOverlay.h"
#include "host/ParentGate.h"

struct SDL_Renderer;

class DoorKeeper {
public:
    static constexpr int kNoticeFrames = 4 * 60;  // how long a notice stays (it fades in its last 1/2 s)

    // `parentCheck` false opens the doors at once; `seed` seeds the check's numbers.
    DoorKeeper(std::string resourceDir, bool parentCheck, unsigned seed);

    // ---- requests from the game ---------------------------------------------------------------
    // A door the game asks for; `photo` is the saved picture for Door::Mail.
    void request(Door door, const std::string& photo = "");
    // The game would close now: asks, and calls `quit` on yes.
    void askQuit(std::function<void()> quit);
    // The photo went to `folder` (its name is shown), or could not be saved (`saved` false).
    void photoSaved(bool saved, const std::string& folder);

    // ---- input and frames ---------------------------------------------------------------------
    // Whether the check or the quit question is up (and so takes every press and key).
    bool isAsking() const { return _mode != Mode::None; }
    // Whether anything of the keeper is drawn over the game (the check, the question or a notice).
    bool isShowing() const { return isAsking() || !_notice.empty(); }
    // A press at output pixel (x, y) of a w x h output; true when the keeper took it.
    bool takesPress(int w, int h, float x, float y);
    // The back key; true when taken (it cancels the check or answers no).
    bool takesBack();
    void onFrame();
    void draw(SDL_Renderer* renderer, int w, int h);
    // Releases the textures made with `renderer` before it is destroyed.
    void forgetRenderer() { _overlay.forget(); }

    // What is shown, for tests and the log.
    const ParentGate& gate() const { return _gate; }
    const std::string& notice() const { return _notice; }

private:
    enum class Mode { None, Gate, Quit };
    void open(Door door, const std::string& photo);
    void showNotice(const std::string& text);
    static int language();

    DoorOpener _opener;
    DoorOverlay _overlay;
    ParentGate _gate;
    bool _parentCheck;
    Mode _mode = Mode::None;
    Door _door = Door::Privacy;
    std::string _photo;
    std::function<void()> _quit;
    std::string _notice;
    int _noticeFramesLeft = 0;
};
