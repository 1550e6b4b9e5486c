/*
 * Puts the sound flag between the game and the audio engine. stopSound() and playSound() change
 * the flag, apply it to the engine and then store it. _loops mirrors the looping effects started
 * here, so code that stops all effects in the engine must empty it as well. playTimeEffect() keeps
 * a separate busy flag, which an action on the running scene releases.
 */
#include "state/SoundManager.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "state/LocalManager.h"

using engine::AudioEngine;

SoundManager* SoundManager::getInstance() {
    return engine::singleton<SoundManager>([] { return new SoundManager(); });
}

unsigned SoundManager::playEffect(const std::string& name) {
    if (!_soundFlag) return 0;
    return AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect(unsigned id) {
    if (id == 0 || !_soundFlag) return;
    AudioEngine::getInstance()->stopEffect(id);
}

void SoundManager::stopAllEffect() {
    // Goes through the loops first so that _loops keeps no ids of effects that have ended.
    stopAllLoopEffect();
    AudioEngine::getInstance()->stopAllEffects();
}

void SoundManager::stopAllLoopEffect() {
    for (const LoopEntry& loop : _loops) AudioEngine::getInstance()->stopEffect(loop.id);
    _loops.clear();
}

void SoundManager::playLoopEffect(const std::string& name) {
    if (!_soundFlag) return;
    const unsigned id = AudioEngine::getInstance()->playEffect(name, true, 1.0f, 0.0f, 1.0f);
    // Names are not checked for duplicates: starting the same one twice makes two entries, and
    // stopping both by name takes two stopLoopEffect() calls.
    _loops.push_back({name, id});
}

void SoundManager::stopLoopEffect(const std::string& name) {
    for (auto it = _loops.begin(); it != _loops.end(); ++it) {
        if (it->name != name) continue;
        AudioEngine::getInstance()->stopEffect(it->id);
        // Erasing invalidates the iterator, so the function has to leave at once; a second loop of
        // the same name plays on.
        _loops.erase(it);
        return;
    }
}

void SoundManager::playTimeEffect(const std::string& name, float seconds) {
    // Calls inside the window are dropped, not queued: with 0.5 s, calls at 0.0, 0.2 and 0.6 s
    // play the first and the third. The window opens even when sound is off.
    if (_timeEffectBusy) return;
    _timeEffectBusy = true;
    if (_soundFlag) AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Without a scene there is no clock to end the window on; don't block for ever.
        _timeEffectBusy = false;
        return;
    }
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create([] { getInstance()->_timeEffectBusy = false; })));
}

void SoundManager::playBgSound(const std::string& name) {
    AudioEngine::getInstance()->playBackgroundMusic(name, true);
    if (!_soundFlag) AudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
}

void SoundManager::stopBgSound() { AudioEngine::getInstance()->stopBackgroundMusic(); }

void SoundManager::stopSound() {
    // The flag must change before writeLocal_Sound(), which reads it back through getSoundFlag().
    _soundFlag = false;
    AudioEngine::getInstance()->stopAllEffects();
    // The loops are forgotten, not paused: playSound() brings back the music, but a loop has to be
    // started again by its caller.
    _loops.clear();
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
    LocalManager::getInstance()->writeLocal_Sound();
}

void SoundManager::playSound() {
    _soundFlag = true;
    AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    LocalManager::getInstance()->writeLocal_Sound();
}

void SoundManager::stopBgSoundAD() {
    // The flag itself stays as it is and nothing is stored, so playBgSoundAD() can test it again
    // and leaves music muted by the player silent.
    if (_soundFlag) AudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
}

void SoundManager::playBgSoundAD() {
    if (_soundFlag) AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
}
