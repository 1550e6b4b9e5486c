// What plays sound for the AudioEngine: a real device (SdlMixerBackend) or a recorder for tests
// and the headless host (RecordingBackend).
//
// The engine resolves every resource name before it calls the backend: `file` is the name the game
// asked for, `path` the full path of the file, or "" when the file is missing or is not a sound
// file (already logged by the engine). A backend never plays anything for an empty path, but a
// recording backend still records the request.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // ---- music (one channel) ------------------------------------------------------------------
    // Starts music (replacing and stopping the current one); false when nothing plays.
    virtual bool playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // 0..1, already clamped by the engine.
    virtual void setMusicVolume(float volume) = 0;
    // True from a successful playMusic until it is stopped or a non-looping track ends.
    virtual bool isMusicPlaying() const = 0;

    // ---- effects (any number at once) ---------------------------------------------------------
    // Starts an effect under the id the engine chose (> 0); false when nothing plays.
    // pitch: 1 = as recorded; pan: -1 left .. 1 right; gain: 0..1.
    virtual bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
