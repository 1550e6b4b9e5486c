// The game's audio: one background-music channel and any number of sound effects.
//
// Files are resource names resolved through FileUtils ("sound/bg.mp3", or a plain "click_btn.mp3"
// found through the search paths). A missing or broken file logs one line (tag "audio") and plays
// nothing. Every request is also recorded as an Inspector "sound" event, so the headless host's log
// shows what the game asked for. Without a backend installed the engine is silent.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // ---- music --------------------------------------------------------------------------------
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    // 0..1 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    bool isBackgroundMusicPlaying() const { return _musicPlaying; }

    // ---- effects ------------------------------------------------------------------------------
    // Returns the effect's id (> 0), or 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();

    // ---- backend ------------------------------------------------------------------------------
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }

    // Tests only: no backend, volume 1, ids from 1, nothing reported yet.
    void resetForTests();

private:
    AudioEngine() = default;
    // The full path of a playable file, or "" (logged once per name).
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1;
    bool _musicPlaying = false;
    unsigned _nextId = 1;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
