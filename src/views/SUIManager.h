// Counts the popups opened on the current screen; each new popup listens one priority ahead of
// the last (−2, −3, −4, ...). The screen switch resets the count to 0.
#pragma once

class SUIManager {
public:
    static SUIManager* getInstance();
    virtual ~SUIManager() = default;
    virtual int getSUIView_index() const { return _index; }
    virtual void setSUIView_index(int index) { _index = index; }

protected:
    SUIManager() = default;

private:
    int _index = 0;
};
