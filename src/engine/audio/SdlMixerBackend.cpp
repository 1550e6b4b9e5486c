#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    if (_state != State::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& entry : _chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::ensureOpen() {
    if (_state != State::Closed) return _state == State::Open;
    bool subsystem = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystem = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Mix_Init(MIX_INIT_MP3);
            Mix_AllocateChannels(kChannels);
            Mix_VolumeMusic(mixerVolume(_musicVolume));
            _state = State::Open;
            return true;
        }
    }
    Log::write("audio", std::string("no audio device (") + SDL_GetError() + "); the game stays silent");
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _state = State::Unavailable;
    return false;
}

bool SdlMixerBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    if (!ensureOpen()) return !path.empty();  // silent by design, not a fault of the file
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    if (path.empty() || _brokenMusic.count(path)) return false;
    _music = Mix_LoadMUS(path.c_str());
    if (!_music) {
        Log::write("audio", "cannot decode music \"" + file + "\" (" + path + "): " + Mix_GetError());
        _brokenMusic.insert(path);
        return false;
    }
    return Mix_PlayMusic(_music, loop ? -1 : 1) == 0;
}

void SdlMixerBackend::stopMusic() {
    if (_state == State::Open) Mix_HaltMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    if (_state == State::Open) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlMixerBackend::isMusicPlaying() const { return _state == State::Open && Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::write("audio", "cannot decode \"" + path + "\": " + Mix_GetError());
    _chunks[path] = chunk;  // a broken file is remembered as null and not decoded again
    return chunk;
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float,
                                 float pan, float gain) {
    if (path.empty()) return false;
    if (!ensureOpen()) return true;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return true;  // every channel busy: this one is simply not heard
    Mix_Volume(channel, mixerVolume(gain));
    // Full level on both sides at the centre (255/255 also removes a pan left by the channel's
    // previous effect); the far side fades out towards -1 or 1.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    // An id whose effect ended on this channel no longer owns it; this also keeps the table at
    // one entry per channel at most.
    for (auto it = _channels.begin(); it != _channels.end();)
        it = it->second.channel == channel ? _channels.erase(it) : std::next(it);
    _channels[id] = {channel, chunk};
    return true;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    auto it = _channels.find(id);
    if (it == _channels.end()) return;
    // The entry is dropped when another effect takes the channel, so a found entry is still ours
    // unless the effect has ended by itself.
    const Playing& p = it->second;
    if (_state == State::Open && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
    _channels.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (_state == State::Open) Mix_HaltChannel(-1);
    _channels.clear();
}

}  // namespace engine
