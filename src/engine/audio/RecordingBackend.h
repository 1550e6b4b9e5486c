// An audio backend that plays nothing and remembers every call, for tests and the headless host.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
public:
    struct Event {
        std::string kind;  // "music", "stopMusic", "volume", "effect", "stop", "stopAll"
        std::string path;
        bool loop = false;
        unsigned id = 0;
        float volume = 0;
    };

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    const std::vector<Event>& events() const { return _events; }
    void clear() { _events.clear(); }
    float musicVolume() const { return _volume; }

private:
    std::vector<Event> _events;
    float _volume = 1;
};

}  // namespace engine
