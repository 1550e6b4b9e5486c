// The desktop host: the game in a portrait SDL window at 60 frames per second.
//
// Each frame is brought up to date by the engine's compositor at the window's pixel size, redrawing
// only what changed; the changed boxes are copied into the window's surface and only they are
// sent to the display. A frame in which nothing changed presents nothing. Between frames the
// loop waits for input (handed to the game as it arrives) or for the next frame's time, so an
// untouched window costs next to nothing. --full-redraw draws and presents the whole window
// every frame instead. MV_PRESENT_STATS=FILE appends, once a second and at exit, one JSON line with the
// frames run, drawn and presented and the pixels presented so far. Mouse and
// touchscreen fingers are touches, Escape / Backspace / AC_BACK the back key, minimise and restore
// the background and foreground events, F11 toggles full screen, a resize changes the engine's
// window size, and closing the window quits. The window shows the game's icon and carries the
// desktop entry's application id as its class. The game steps exact 1/60 s frames, so its frame N is the headless frame N.
//
// For tests: MV_TOUCH_LOG=FILE appends one line per touch handed to the engine
// ("began|moved|ended <id> <x> <y>", engine space), and --shot-after N FILE writes the frame
// presented after N game frames as a PNG, then quits.
#pragma once

#include "host/HostOptions.h"

class DesktopHost {
public:
    // Opens the window and plays until it is closed; the process exit code.
    static int run(const HostOptions& options);
};
