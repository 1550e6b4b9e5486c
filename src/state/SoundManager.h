// The game's sound: one switch (the sound flag) over the engine's music channel and effects.
// It lives with the game state because the switch is a stored setting this manager owns.
//
// With the flag off no effect starts and the music keeps running at volume 0, so switching sound
// on again needs no restart. Looping effects are remembered by name so they can be stopped by
// name; playTimeEffect is a rate limiter for effects triggered continuously (a brush dragged).
#pragma once

#include <string>
#include <vector>

class SoundManager {
public:
    static SoundManager* getInstance();
    virtual ~SoundManager() = default;

    // ---- the switch (plain accessors: they touch neither the audio nor the store) --------------
    virtual bool getSoundFlag() const { return _soundFlag; }
    virtual void setSoundFlag(bool flag) { _soundFlag = flag; }

    // ---- effects ------------------------------------------------------------------------------
    // Plays `name` once when sound is on and returns its id; 0 (and nothing played) when off.
    unsigned playEffect(const std::string& name);
    // Stops one effect; nothing for id 0 or with sound off.
    void stopEffect(unsigned id);
    // Stops the loops, then every effect.
    void stopAllEffect();
    void stopAllLoopEffect();
    // Starts `name` looping (when sound is on) and remembers it under its name.
    void playLoopEffect(const std::string& name);
    // Stops the first loop of that name, whatever the switch.
    void stopLoopEffect(const std::string& name);
    // Plays `name` at most once per `seconds` (one window shared by every name).
    void playTimeEffect(const std::string& name, float seconds);

    // ---- music ----------------------------------------------------------------------------------
    // Starts looping music; muted when sound is off.
    void playBgSound(const std::string& name);
    void stopBgSound();
    // The player's switch: off stops every effect and mutes the music; on unmutes it. Both store it.
    void stopSound();
    void playSound();
    // Muting around a rewarded video, only while sound is on.
    void stopBgSoundAD();
    void playBgSoundAD();

    // ---- the usual clicks -----------------------------------------------------------------------
    void playClickTool() { playEffect("click_btn.mp3"); }
    void playClickToolDouDou() { playEffect("doudou.mp3"); }
    void playAddTool() { playEffect("daojuchuxian.mp3"); }

    // Tests: the loops currently remembered.
    struct LoopEntry {
        std::string name;
        unsigned id = 0;
    };
    const std::vector<LoopEntry>& getLoopList() const { return _loops; }
    bool isTimeEffectBusy() const { return _timeEffectBusy; }

protected:
    SoundManager() = default;

private:
    std::vector<LoopEntry> _loops;
    bool _timeEffectBusy = false;
    bool _soundFlag = true;
};
