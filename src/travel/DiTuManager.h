// Remembers which map stop the player chose last, so the map opens with its flag there.
//
// A process-wide singleton made on first use; the value lives for the whole run and is not stored
// in the settings, so every start of the game begins at stop 1.
#pragma once

class DiTuManager {
public:
    static DiTuManager* getInstance();
    virtual ~DiTuManager() = default;

    // The tag (1..5) of the stop chosen last; 1 until a stop is chosen.
    virtual int getCurrentMap() const { return _currentMap; }
    virtual void setCurrentMap(int tag) { _currentMap = tag; }

protected:
    DiTuManager() = default;

private:
    int _currentMap = 1;
};
