#include "engine/audio/RecordingBackend.h"

namespace engine {

bool RecordingBackend::playMusic(const std::string& path, bool loop) {
    _events.push_back({"music", path, loop, 0, _volume});
    return true;
}

void RecordingBackend::stopMusic() { _events.push_back({"stopMusic", "", false, 0, _volume}); }

void RecordingBackend::setMusicVolume(float volume) {
    _volume = volume;
    _events.push_back({"volume", "", false, 0, volume});
}

bool RecordingBackend::playEffect(unsigned id, const std::string& path, bool loop, float, float, float) {
    _events.push_back({"effect", path, loop, id, _volume});
    return true;
}

void RecordingBackend::stopEffect(unsigned id) { _events.push_back({"stop", "", false, id, _volume}); }

void RecordingBackend::stopAllEffects() { _events.push_back({"stopAll", "", false, 0, _volume}); }

}  // namespace engine
