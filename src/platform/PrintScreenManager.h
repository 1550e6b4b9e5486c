// The photo of the current screen: one capture picture for the whole run, written once per capture
// to the file the platform names, then handed to the platform to save or to mail.
//
// printScreen() draws the main layer (the current screen view only: no button bar, coin counter,
// popups or effects) into the capture. Each press of a photo view's buttons sets the mode and calls
// beginSavePrintScreen(): the first one asks the platform for the path ("getSDPictures") and writes
// the PNG there; every press asks for the platform action 0.3 s later. The PNG is encoded and
// written on a worker thread from the capture's picture (held, not copied), so the press does not stall the frame
// (the flash and the sound are not held up); the platform is asked only once every write begun
// before it has finished, so it always finds the whole file. On the virtual clock (tests, the
// headless host) the action waits for those writes, so the platform is asked 0.3 s after the
// press whatever the disk does; a host in real time (the window) makes it never wait: while a
// write is still going (a slow disk), the platform is asked on the first frame after it ends. A photo taken while another is
// still being written is queued behind it. An empty path stops the
// press: nothing is written and nothing is asked. The path comes from outside, so it is used as it
// stands: one file, no directories made, no shell; a file that cannot be written is logged ("photo")
// and the press goes on.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

class PrintScreenManager {
public:
    enum Mode {
        MODE_SAVE = 1,   // save to the device's pictures ("savePrintScreen")
        MODE_EMAIL = 2,  // offer for sending by e-mail ("sendEmailPrintScreen")
    };

    static PrintScreenManager* getInstance();
    virtual ~PrintScreenManager();

    // ---- capture ------------------------------------------------------------------------------
    // Draws the main layer into the capture (window-sized, RGBA, made on first use and kept for the
    // run) and clears the written flag. The manager keeps its reference: the returned node stays
    // valid for the run; a caller may add it to one parent at a time.
    engine::RenderTexture* printScreen();
    engine::RenderTexture* getCapture() const { return _capture.get(); }

    // ---- requests -----------------------------------------------------------------------------
    void savePrintScreen();       // mode 1, then beginSavePrintScreen()
    void sendEmailPrintScreen();  // mode 2, then beginSavePrintScreen()
    // Writes the capture if it is not written yet, then asks for the platform action in 0.3 s (an
    // action on the running scene, so a reset of the scene cancels it).
    void beginSavePrintScreen();
    // The platform call of the current mode (read when it runs, not when it was asked for), once
    // the writes begun so far have finished (see setWaitsForWrites).
    void savePrintScreening();
    // True (the default): savePrintScreening() waits for unfinished writes, so the platform is
    // asked on the frame it is due. False: the frame never waits on the writer; the call moves to
    // the first frame after the writes have finished.
    void setWaitsForWrites(bool waits) { _waitsForWrites = waits; }
    // Whether every write begun so far has finished (without waiting).
    bool writesFinished() const;
    // Waits for the writes begun so far and logs those that failed.
    void finishWrites();

    bool getWritten() const { return _written; }
    int getMode() const { return _mode; }
    void setMode(int mode) { _mode = mode; }

protected:
    PrintScreenManager() = default;

private:
    // Starts writing the capture's picture to `path`, after the writes begun before; logs at
    // once when there is no capture.
    void writeCapture(const std::string& path);

    engine::RefPtr<engine::RenderTexture> _capture;  // the one reference the run holds
    bool _written = false;
    bool _waitsForWrites = true;
    int _mode = 0;  // no request yet
    struct Write {
        std::string path;
        std::shared_future<std::string> done;  // "" written, else why not
        // The picture being written, held here (on the main thread) until the write is done.
        engine::RefPtr<engine::Texture2D> picture;
    };
    std::vector<Write> _writes;  // begun, in order, not yet finished
};
