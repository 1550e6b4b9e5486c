// What plays sound for the AudioEngine: a real device (SdlMixerBackend) or a recorder for tests
// and the headless host (RecordingBackend). Paths are resolved full paths.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts music from `path` (replacing the current one); false when it cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Starts an effect under the id the engine chose; false when it cannot be played.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
