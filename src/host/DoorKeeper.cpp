/*
 * Stands between the game and its ways out: it holds a grown-up check or a quit question on screen
 * and consumes input until that is settled. _mode says which one is up, and request and askQuit
 * set it. takesPress and takesBack clear it, and a passed check goes on to open the door. Notices
 * run on their own frame counter beside _mode, so one can show under a question.
 */
#include "host/DoorKeeper.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "host/DoorTexts.h"
#include "platform/LanguageManager.h"

DoorKeeper::DoorKeeper(std::string resourceDir, bool parentCheck, unsigned seed)
    : _opener(std::move(resourceDir)), _gate(seed), _parentCheck(parentCheck) {
    // The handler captures this, so the keeper must stay at one address while _opener can call it.
    // It reads _photo and the language when the failure arrives; for "/data/Pictures/a.png" the
    // folder named is "Pictures".
    _opener.setFailureHandler([this](Door door) {
        const DoorTexts& texts = DoorTexts::of(language());
        if (door == Door::Mail) {
            const std::string folder = std::filesystem::path(_photo).parent_path().filename().string();
            showNotice(DoorTexts::fill(texts.noMail, folder));
        } else {
            showNotice(texts.openFailed);
        }
    });
}

int DoorKeeper::language() { return LanguageManager::getInstance()->getCurrentLanguage(); }

void DoorKeeper::request(Door door, const std::string& photo) {
    if (_mode != Mode::None) return;  // one question at a time; the game's second press waits for none
    if (!_parentCheck) {
        open(door, photo);
        return;
    }
    _door = door;
    _photo = photo;
    _gate.begin();
    _mode = Mode::Gate;
    engine::Log::write("platform", "grown-up check shown");
}

void DoorKeeper::open(Door door, const std::string& photo) {
    // Kept for the failure handler, as the path without a check has not stored it yet. After a
    // passed check photo is _photo itself, and the assignment changes nothing.
    _photo = photo;
    _opener.open(door, language(), photo);
}

void DoorKeeper::askQuit(std::function<void()> quit) {
    // A pending check is not replaced by the quit question.
    if (_mode == Mode::Gate) return;
    _quit = std::move(quit);
    _mode = Mode::Quit;
    engine::Log::write("platform", "quit question shown");
}

void DoorKeeper::photoSaved(bool saved, const std::string& folder) {
    const DoorTexts& texts = DoorTexts::of(language());
    showNotice(saved ? DoorTexts::fill(texts.photoSaved, folder) : std::string(texts.photoFailed));
}

void DoorKeeper::showNotice(const std::string& text) {
    _notice = text;
    _noticeFramesLeft = kNoticeFrames;
    engine::Log::write("platform", "notice: " + text);
}

// Returns true when the press is used up here, and false when no question is up. The boxes are
// computed from w and h, so they must match the size given to draw.
bool DoorKeeper::takesPress(int w, int h, float x, float y) {
    if (_mode == Mode::Gate) {
        if (ParentGate::cancel(w, h).contains(x, y)) {
            _mode = Mode::None;
            engine::Log::write("platform", "grown-up check cancelled");
            return true;
        }
        const int digit = ParentGate::keyAt(w, h, x, y);
        if (digit == 0) return true;  // beside the keys: nothing, the check stays
        switch (_gate.press(digit)) {
            case ParentGate::Result::Going:
                break;
            case ParentGate::Result::Failed:
                _mode = Mode::None;
                engine::Log::write("platform", "grown-up check failed");
                break;
            case ParentGate::Result::Passed:
                _mode = Mode::None;
                engine::Log::write("platform", "grown-up check passed");
                open(_door, _photo);
                break;
        }
        return true;
    }
    if (_mode == Mode::Quit) {
        if (DoorOverlay::yesBox(w, h).contains(x, y)) {
            // The question is closed before _quit runs, so the handler finds no question open.
            _mode = Mode::None;
            engine::Log::write("platform", "quit question: yes");
            if (_quit) _quit();
        } else if (DoorOverlay::noBox(w, h).contains(x, y)) {
            _mode = Mode::None;
            engine::Log::write("platform", "quit question: no");
        }
        // A press beside both boxes is swallowed too, and the question stays.
        return true;
    }
    return false;
}

bool DoorKeeper::takesBack() {
    if (_mode == Mode::None) return false;
    // The log line depends on _mode, so it comes before the reset. Back counts as "no": _quit is
    // not called.
    engine::Log::write("platform", _mode == Mode::Gate ? "grown-up check cancelled" : "quit question: no");
    _mode = Mode::None;
    return true;
}

void DoorKeeper::onFrame() {
    _opener.poll();
    if (_noticeFramesLeft > 0 && --_noticeFramesLeft == 0) _notice.clear();
}

void DoorKeeper::draw(SDL_Renderer* renderer, int w, int h) {
    if (_noticeFramesLeft > 0) {
        constexpr int kFade = 30;
        // The last argument is 1.0 until fewer than 30 frames remain, then falls evenly: 15 left
        // gives 0.5.
        _overlay.drawNotice(renderer, w, h, _notice,
                            _noticeFramesLeft >= kFade ? 1.0f : static_cast<float>(_noticeFramesLeft) / kFade);
    }
    if (_mode == Mode::Gate) _overlay.drawGate(renderer, w, h, _gate, language());
    else if (_mode == Mode::Quit) _overlay.drawQuitQuestion(renderer, w, h, language());
}
