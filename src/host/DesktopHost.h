// The desktop host: the game in a portrait SDL window at 60 frames per second.
//
// Each frame is brought up to date by the engine's compositor at the window's pixel size, redrawing
// only what changed, straight into the window's surface where its pixels are the frame's words
// (else the changed boxes are copied and converted into it); only the changed boxes are sent to
// the display. A frame in which nothing changed presents nothing. Between frames the
// loop waits for input (handed to the game as it arrives) or for the next frame's time, so an
// untouched window costs next to nothing. --full-redraw draws and presents the whole window
// every frame instead. MV_PRESENT_STATS=FILE appends, once a second and at exit, one JSON line with the
// frames run, drawn and presented and the pixels presented so far. Mouse and
// touchscreen fingers are touches, Escape / Backspace / AC_BACK the back key, minimise and restore
// the background and foreground events, F11 toggles full screen, a resize changes the engine's
// window size, and closing the window quits. The window shows the game's icon and carries the
// desktop entry's application id as its class. Frames are 1/60 s while the window keeps up; a late
// frame steps the time that really passed (FrameClock). The seed is chosen at start (from the
// clock unless --seed is given), so that a recording can name it.
//
// --record FILE writes the session as a headless script (SessionRecorder); --replay FILE plays a
// script in the window for watching (ScriptReplay).
//
// The doors out of the game (privacy policy, more games, rating, mailing the photo) open with the
// desktop's own commands behind a grown-up check, the back key that would close the game asks
// first, and a saved photo is confirmed in the window (DoorKeeper). Closing the window quits at
// once: every setting is already stored when it changes.
//
// For tests: MV_TOUCH_LOG=FILE appends one line per touch handed to the engine
// ("began|moved|ended <id> <x> <y>", engine space) and a line "screen <n>" 3 s of game time after
// the game switched to screen n (its CURRENTSCENE), when the new screen takes taps; --shot-after
// N FILE steps exact 1/60 s frames (its frame N is the headless frame N), writes the frame
// presented after N game frames as a PNG, then quits; --jitter-frames SEED steps seeded frames of
// varying length, as a busy machine does.
#pragma once

#include "host/HostOptions.h"

class DesktopHost {
public:
    // Opens the window and plays until it is closed; the process exit code.
    static int run(const HostOptions& options);
};
