#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/base/Telemetry.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Whether the file starts like one of the formats SDL_mixer decodes (MP3 with or without an ID3
// tag, WAV, Ogg, FLAC). It catches empty, truncated and mislabelled files before any backend is
// asked; a file that passes and still fails to decode is the backend's to report.
bool looksLikeSound(const std::string& path) {
    unsigned char head[12] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::streamsize n = in.gcount();
    if (n >= 3 && std::memcmp(head, "ID3", 3) == 0) return true;
    if (n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return true;  // MPEG frame sync
    if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return true;
    if (n >= 4 && (std::memcmp(head, "OggS", 4) == 0 || std::memcmp(head, "fLaC", 4) == 0)) return true;
    return false;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    return singleton<AudioEngine>([] { return new AudioEngine(); });
}

void AudioEngine::resetForTests() {
    _backend.reset();
    _musicVolume = 1;
    _nextId = 1;
    _reported.clear();
    _soundFiles.clear();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

std::string AudioEngine::resolve(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (_reported.insert(file).second) Log::write("audio", "sound \"" + file + "\": " + FileUtils::getInstance()->whyNotFound(file) +
                                                                "; it stays silent");
        return "";
    }
    auto known = _soundFiles.find(path);
    if (known == _soundFiles.end()) known = _soundFiles.emplace(path, looksLikeSound(path)).first;
    if (!known->second) {
        if (_reported.insert(file).second)
            Log::write("audio", "\"" + file + "\" (" + path + ") is not a sound file; it stays silent");
        return "";
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Telemetry::record("sound", "music", {{"file", file}, {"loop", loop}});
    const std::string path = resolve(file);
    if (_backend) _backend->playMusic(file, path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    Telemetry::record("sound", "stopMusic");
    if (_backend) _backend->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Telemetry::record("sound", "volume", {{"volume", _musicVolume}});
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    unsigned id = 0;
    if (_backend) {
        const unsigned candidate = _nextId++;
        if (_backend->playEffect(candidate, file, path, loop, pitch, pan, gain)) id = candidate;
    }
    Telemetry::record("sound", "effect", {{"file", file}, {"loop", loop}, {"id", id}});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // The log shows every request, also the stop of an effect that never played (id 0).
    Telemetry::record("sound", "stop", {{"id", id}});
    if (_backend && id != 0) _backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    Telemetry::record("sound", "stopAll");
    if (_backend) _backend->stopAllEffects();
}

}  // namespace engine
