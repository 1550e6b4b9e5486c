// The coin balance: earned on the flight, spent in the shop, stored after every change.
#pragma once

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

class UserManager {
public:
    static UserManager* getInstance();
    virtual ~UserManager() = default;

    // Plain accessors: neither store nor refresh anything.
    virtual int getJinBi() const { return _jinBi; }
    virtual void setJinBi(int coins) { _jinBi = coins; }

protected:
    UserManager() = default;

private:
    int _jinBi = 0;
};
