#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Inspector.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

void AudioEngine::resetForTests() {
    _backend.reset();
    _musicVolume = 1;
    _musicPlaying = false;
    _nextId = 1;
    _reportedMissing.clear();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

std::string AudioEngine::resolve(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && _reportedMissing.insert(file).second)
        Log::write("audio", "sound \"" + file + "\" not found; it stays silent");
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Inspector::record("sound", "music", {{"file", file}, {"loop", loop}});
    const std::string path = resolve(file);
    // A file the backend cannot decode is logged by the backend, once.
    _musicPlaying = !path.empty() && _backend && _backend->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    Inspector::record("sound", "stopMusic");
    _musicPlaying = false;
    if (_backend) _backend->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Inspector::record("sound", "volume", {{"volume", _musicVolume}});
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = _nextId++;
    Inspector::record("sound", "effect", {{"file", file}, {"loop", loop}, {"id", id}});
    const std::string path = resolve(file);
    if (path.empty() || !_backend) return path.empty() ? 0 : id;
    return _backend->playEffect(id, path, loop, pitch, pan, gain) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    Inspector::record("sound", "stop", {{"id", id}});
    if (_backend && id) _backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    Inspector::record("sound", "stopAll");
    if (_backend) _backend->stopAllEffects();
}

}  // namespace engine
