// The only code that talks to the settings store.
//
// At start-up readLocal() loads every stored value once, before the first layer exists, and hands
// each to the manager that owns it; owners call the matching writeLocal_ operation whenever their
// value changes. What survives between runs: the language, the sound switch, the rating-prompt
// counter and flag, the coin balance and the shop's bought flags.
//
// Keys: "language" (int, 0), "sound_flag" (bool, true), "pingfen_chuxiannum" (int, 0),
// "pingfen_ispingfen" (bool, false), "jinbi" (int, 1000), and one bool per shop item,
// "goumai" + category + "_" + number + "_open" (false). A stored language outside 1..13 reads as
// not chosen (the device is asked) and is logged.
#pragma once

#include <string>

#include "engine/storage/UserDefault.h"

class LocalManager {
public:
    static LocalManager* getInstance();

    // Changes that belong together (a purchase's coins and bought flag, the flight's payment)
    // reach the settings file in one atomic write while a WriteGroup lives; groups nest:
    //   { LocalManager::WriteGroup purchase;  ...xiaoFeiJinBi...;  ...chengeGouMai...; }
    using WriteGroup = engine::UserDefault::Group;

    // The start-up load: language, sound, rating prompt, coins, shop, in this order.
    void readLocal();
    void readLocal_Language();
    void readLocal_Sound();
    void readLocal_PingFen();
    void readLocal_User();
    void readLocal_GouMai();

    void writeLocal_Language();
    void writeLocal_Sound();
    void writeLocal_PingFen();
    void writeLocal_User();
    void writeLocal_GouMai();

    // The key of one shop item, e.g. goumaiKey("shangyi", 3) is "goumaishangyi_3_open".
    static std::string goumaiKey(const std::string& category, int number);

private:
    LocalManager() = default;
};
