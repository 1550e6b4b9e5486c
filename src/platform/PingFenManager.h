// The rating prompt's stored state: how many prompts are pending and whether the player rated.
#pragma once

class PingFenManager {
public:
    static PingFenManager* getInstance();
    virtual ~PingFenManager() = default;

    virtual int getChuXianNum() const { return _chuXianNum; }
    virtual void setChuXianNum(int count) { _chuXianNum = count; }
    virtual bool getIsPingFen() const { return _isPingFen; }
    virtual void setIsPingFen(bool rated) { _isPingFen = rated; }

protected:
    PingFenManager() = default;

private:
    int _chuXianNum = 0;
    bool _isPingFen = false;
};
