// An audio backend that plays nothing and records every call, for tests and the headless host.
//
// Each call becomes one Event in call order. Requests for missing or broken files are recorded too
// (with an empty path) and report that nothing plays, as a real device would. Only the latest
// calls are kept (at most kMaxEvents; the older half goes when it is reached), so a long headless
// run plays for hours in the same memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
public:
    struct Event {
        std::string kind;  // "music", "stopMusic", "volume", "effect", "stop", "stopAll"
        std::string file;  // as the game asked ("click_btn.mp3"); music and effect only
        std::string path;  // the resolved file, "" when missing or broken
        bool loop = false;
        unsigned id = 0;   // effect and stop
        float volume = 0;  // volume: the new music volume; other kinds: the volume at that moment
        float pitch = 1, pan = 0, gain = 1;  // effect only
    };

    // ---- AudioBackend -------------------------------------------------------------------------
    bool playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return _musicPlaying; }
    bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    static constexpr std::size_t kMaxEvents = 10000;

    // ---- what was asked -----------------------------------------------------------------------
    const std::vector<Event>& events() const { return _events; }
    void clear() { _events.clear(); }
    float musicVolume() const { return _volume; }

private:
    void record(const Event& event);

    std::vector<Event> _events;
    float _volume = 1;
    bool _musicPlaying = false;
};

}  // namespace engine
