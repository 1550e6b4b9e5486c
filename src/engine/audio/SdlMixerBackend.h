// Plays sound through SDL_mixer: music streamed from its file (MP3 through SDL_mixer's own
// decoder), effects decoded once into chunks cached by path and mixed on 32 channels.
//
// The device opens on first use. With no audio device (a server, CI) the backend logs one line and
// stays silent by itself: requests then succeed without a sound, so the game behaves the same with
// and without speakers. A file that fails to decode is logged once and never decoded again.
// SDL_mixer cannot change pitch; effects play at their recorded pitch.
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
    // Stops everything, frees the cache and closes the device.
    ~SdlMixerBackend() override;

    // ---- AudioBackend -------------------------------------------------------------------------
    bool playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // ---- device -------------------------------------------------------------------------------
    // Whether a device is open (false before first use and when none could be opened).
    bool isOpen() const { return _state == State::Open; }
    // Whether opening was tried and failed: the backend is silent for the rest of its life.
    bool isSilent() const { return _state == State::Unavailable; }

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
