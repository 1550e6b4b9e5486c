// The coin balance: earned on the flight, spent in the shop, stored after every change.
//
// Every change is stored at once and shown at once in the coin counter ("jinbi" in the main UI
// view "zhuui_view"); then three coins fly between the counter and the place where the coins were
// earned or spent, on the effect layer, 0.1, 0.35 and 0.6 s after the change, 0.5 s each, each
// with "jinbifei.mp3". The balance is not checked: a purchase the player cannot pay drives it
// negative, so the shop checks getJinBi() first.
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

    // ---- earning and spending ------------------------------------------------------------------
    // balance += amount, stored and shown; then coins fly from `from` (may be null: no coins) to
    // the counter.
    void addJinBi(int amount, engine::Node* from);
    // The fly-in alone: three coins from a world point to the counter.
    void addJinBiFei(const engine::Vec2& from);
    // balance -= amount, stored and shown; then coins fly from the counter to `to` (may be null).
    void xiaoFeiJinBi(int amount, engine::Node* to);

    // The counter node "jinbi" of the running scene's main UI view, or null when there is none.
    static engine::Node* getCounterNode();

protected:
    UserManager() = default;

private:
    void changed();
    static void flyCoins(const engine::Vec2& from, const engine::Vec2& to);

    int _jinBi = 0;
};
