// The game's audio: one background-music channel and any number of sound effects.
//
// Files are resource names resolved through FileUtils ("sound/bg.mp3", or a plain "click_btn.mp3"
// found through the search paths). A missing file, or one that is not a sound file at all, logs one
// line per name (tag "audio") and plays nothing; the backend is still told, so a recording backend
// shows what the game asked for. Every request is also recorded as an Telemetry "sound" event for
// the headless host's log. Without a backend installed the engine is silent (ids are 0).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    // Created on first use, never destroyed; tests put it back with resetForTests().
    static AudioEngine* getInstance();

    // ---- music --------------------------------------------------------------------------------
    // Starts `file` on the music channel, replacing what plays there.
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    // 0..1 (clamped); kept across tracks and backends.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    bool isBackgroundMusicPlaying() const { return _backend && _backend->isMusicPlaying(); }

    // ---- effects ------------------------------------------------------------------------------
    // Returns the effect's id (> 0), or 0 when nothing plays. pitch 1 = as recorded, pan -1..1,
    // gain 0..1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    // Unknown and finished ids are ignored; id 0 (nothing played) is only logged.
    void stopEffect(unsigned id);
    void stopAllEffects();

    // ---- backend ------------------------------------------------------------------------------
    // Takes ownership; the old backend is destroyed (a device closes). Null makes the engine silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Owned by the engine; valid until the next setBackend() or resetForTests().
    AudioBackend* getBackend() const { return _backend.get(); }

    // Tests only: no backend, volume 1, ids from 1, nothing reported yet.
    void resetForTests();

private:
    AudioEngine() = default;
    // The full path of a playable file, or "" (logged once per name).
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1;
    unsigned _nextId = 1;
    std::set<std::string> _reported;          // names already logged as missing or broken
    std::map<std::string, bool> _soundFiles;  // full path -> whether it looks like a sound file
};

}  // namespace engine
