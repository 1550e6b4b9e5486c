/*
 * Turns each playback or volume call into one Event appended to a shared list, so the list keeps
 * the order of the calls. Nothing is sounded: a start reports success exactly when its path is
 * non-empty. Every event also carries the music volume last set.
 */
#include "engine/audio/RecordingBackend.h"

namespace engine {

bool RecordingBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    Event e;
    e.kind = "music";
    e.file = file;
    e.path = path;
    e.loop = loop;
    e.volume = _volume;
    _events.push_back(e);
    // An empty path clears the flag even if an earlier track was on. A non-looping track never
    // ends by itself here.
    _musicPlaying = !path.empty();
    return _musicPlaying;
}

void RecordingBackend::stopMusic() {
    Event e;
    e.kind = "stopMusic";
    e.volume = _volume;
    _events.push_back(e);
    _musicPlaying = false;
}

void RecordingBackend::setMusicVolume(float volume) {
    // Stored first, so later events of other kinds carry the new volume.
    _volume = volume;
    Event e;
    e.kind = "volume";
    e.volume = volume;
    _events.push_back(e);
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
    _events.push_back(e);
    return !path.empty();
}

void RecordingBackend::stopEffect(unsigned id) {
    Event e;
    e.kind = "stop";
    e.id = id;
    e.volume = _volume;
    _events.push_back(e);
}

void RecordingBackend::stopAllEffects() {
    Event e;
    e.kind = "stopAll";
    e.volume = _volume;
    _events.push_back(e);
}

}  // namespace engine
