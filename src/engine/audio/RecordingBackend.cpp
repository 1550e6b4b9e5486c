/*
 * Turns each backend call into an Event passed through record(), and keeps just the volume and a
 * playing flag so queries can be answered without a device.
 */
#include "engine/audio/RecordingBackend.h"

namespace engine {

void RecordingBackend::record(const Event& event) {
    // Trimming comes before the append: with 10000 events stored, the oldest 5000 go and the new
    // one makes 5001. Dropping half at once means the costly front erase runs once per 5000 calls.
    if (_events.size() >= kMaxEvents)
        _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(kMaxEvents / 2));
    _events.push_back(event);
}

bool RecordingBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    Event e;
    e.kind = "music";
    e.file = file;
    e.path = path;
    e.loop = loop;
    e.volume = _volume;
    record(e);
    // An empty path clears the flag, so a request for a missing file still ends the music before
    // it.
    _musicPlaying = !path.empty();
    return _musicPlaying;
}

void RecordingBackend::stopMusic() {
    Event e;
    e.kind = "stopMusic";
    e.volume = _volume;
    record(e);
    _musicPlaying = false;
}

void RecordingBackend::setMusicVolume(float volume) {
    _volume = volume;
    Event e;
    e.kind = "volume";
    e.volume = volume;
    record(e);
}

bool RecordingBackend::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                                  float pitch, float pan, float gain) {
    Event e;
    e.kind = "effect";
    e.file = file;
    e.path = path;
    e.loop = loop;
    e.id = id;
    e.volume = _volume;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    record(e);
    return !path.empty();
}

void RecordingBackend::stopEffect(unsigned id) {
    Event e;
    e.kind = "stop";
    e.id = id;
    e.volume = _volume;
    record(e);
}

void RecordingBackend::stopAllEffects() {
    Event e;
    e.kind = "stopAll";
    e.volume = _volume;
    record(e);
}

}  // namespace engine
