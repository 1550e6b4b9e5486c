// Plays sound through SDL_mixer: music streamed (MP3 through SDL_mixer's decoder), effects as
// cached chunks on mixer channels. The device opens on first use; with no audio device (a server,
// CI) the backend stays silent by itself after one log line.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // Whether a device is open (false before first use and when none could be opened).
    bool isOpen() const { return _state == State::Open; }

private:
    enum class State { Closed, Open, Unavailable };
    bool ensureOpen();
    Mix_Chunk* chunkFor(const std::string& path);

    State _state = State::Closed;
    Mix_Music* _music = nullptr;
    float _musicVolume = 1;
    std::map<std::string, Mix_Chunk*> _chunks;  // null for files that failed to decode
    std::set<std::string> _brokenMusic;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<unsigned, Playing> _channels;  // effect id -> where it plays
};

}  // namespace engine
