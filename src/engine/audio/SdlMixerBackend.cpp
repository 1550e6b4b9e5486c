#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (_state != State::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::ensureOpen() {
    if (_state != State::Closed) return _state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write("audio", std::string("no audio device (") + SDL_GetError() + "); the game stays silent");
        _state = State::Unavailable;
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    _state = State::Open;
    return true;
}

bool SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!ensureOpen()) return true;  // silent by design, not a fault of the file
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    if (_brokenMusic.count(path)) return false;
    _music = Mix_LoadMUS(path.c_str());
    if (!_music) {
        Log::write("audio", "cannot decode \"" + path + "\": " + Mix_GetError());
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
    if (_state == State::Open) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::write("audio", "cannot decode \"" + path + "\": " + Mix_GetError());
    _chunks[path] = chunk;  // a broken file is remembered as null and not decoded again
    return chunk;
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& path, bool loop, float, float pan, float gain) {
    if (!ensureOpen()) return true;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return true;  // every channel busy: this one is simply not heard
    Mix_Volume(channel, static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, gain)) * MIX_MAX_VOLUME)));
    const float p = std::fmin(1.0f, std::fmax(-1.0f, pan));
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(127 * (1 - p))), static_cast<Uint8>(std::lround(127 * (1 + p))));
    _channels[id] = {channel, chunk};
    return true;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    auto it = _channels.find(id);
    if (it == _channels.end()) return;
    // The channel may have finished this effect and moved on to another one meanwhile.
    const Playing& p = it->second;
    if (_state == State::Open && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
    _channels.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (_state == State::Open) Mix_HaltChannel(-1);
    _channels.clear();
}

}  // namespace engine
