/*
 * Moves the saved settings between the key-value store and the managers that own them. A read
 * takes the stored value, or a default when the key is absent, and passes it to the owner's
 * setter; a write asks the owner for its present value, so no copy is kept here and an owner must
 * change its own value before calling the matching write.
 */
#include "state/LocalManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "platform/LanguageManager.h"
#include "platform/PingFenManager.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "travel/GouMaiManager.h"

using engine::UserDefault;

namespace {
// These names identify data saved by earlier runs. Renaming one makes the saved value unreachable,
// and the default is read in its place.
constexpr const char* kLanguage = "language";
constexpr const char* kSoundFlag = "sound_flag";
constexpr const char* kPingFenNum = "pingfen_chuxiannum";
constexpr const char* kPingFenDone = "pingfen_ispingfen";
constexpr const char* kCoins = "jinbi";
// Given only while "jinbi" is absent from the store; a saved balance of 0 stays 0.
constexpr int kStartingCoins = 1000;
}  // namespace

LocalManager* LocalManager::getInstance() {
    static LocalManager instance;  // stateless
    return &instance;
}

std::string LocalManager::goumaiKey(const std::string& category, int number) {
    return "goumai" + category + "_" + std::to_string(number) + "_open";
}

void LocalManager::readLocal() {
    readLocal_Language();
    readLocal_Sound();
    readLocal_PingFen();
    readLocal_User();
    readLocal_GouMai();
}

void LocalManager::readLocal_Language() {
    int stored = UserDefault::getInstance()->getIntegerForKey(kLanguage, 0);
    // 0 stands for "not chosen" and passes without a log entry. A stored 14, for example, is
    // logged and turned into 0.
    if (stored != 0 && !LanguageManager::isKnown(stored)) {
        // Not one of the game's languages: as if none were chosen yet, so the device is asked.
        engine::Log::write("settings", "\"language\" holds " + std::to_string(stored) +
                                           ", not one of 1 to 13; asking the device");
        stored = 0;
    }
    // The corrected 0 goes to the manager only; this method does not write it back to the store.
    LanguageManager::getInstance()->setCurrentLanguage(stored);
}

void LocalManager::readLocal_Sound() {
    SoundManager::getInstance()->setSoundFlag(UserDefault::getInstance()->getBoolForKey(kSoundFlag, true));
}

void LocalManager::readLocal_PingFen() {
    PingFenManager* rating = PingFenManager::getInstance();
    rating->setChuXianNum(UserDefault::getInstance()->getIntegerForKey(kPingFenNum, 0));
    rating->setIsPingFen(UserDefault::getInstance()->getBoolForKey(kPingFenDone, false));
}

void LocalManager::readLocal_User() {
    UserManager::getInstance()->setJinBi(UserDefault::getInstance()->getIntegerForKey(kCoins, kStartingCoins));
}

void LocalManager::readLocal_GouMai() {
    GouMaiManager* shop = GouMaiManager::getInstance();
    const std::vector<GOUMAI_TYPE>& items = shop->getItems();
    // The list position i is used only to address the item in the shop. The key comes from the
    // item's own type and index, so reordering the list keeps the flags with their items, while
    // changing a type or index loses the saved flag.
    for (std::size_t i = 0; i < items.size(); ++i)
        shop->setBought(i, UserDefault::getInstance()->getBoolForKey(goumaiKey(items[i].type, items[i].index).c_str(), false));
}

void LocalManager::writeLocal_Language() {
    UserDefault::getInstance()->setIntegerForKey(kLanguage, LanguageManager::getInstance()->getCurrentLanguage());
}

void LocalManager::writeLocal_Sound() {
    UserDefault::getInstance()->setBoolForKey(kSoundFlag, SoundManager::getInstance()->getSoundFlag());
}

void LocalManager::writeLocal_PingFen() {
    // Declared before the first set because the grouping lasts as long as this object lives, here
    // to the end of the method.
    WriteGroup together;  // the counter and the flag in one write
    PingFenManager* rating = PingFenManager::getInstance();
    UserDefault::getInstance()->setIntegerForKey(kPingFenNum, rating->getChuXianNum());
    UserDefault::getInstance()->setBoolForKey(kPingFenDone, rating->getIsPingFen());
}

void LocalManager::writeLocal_User() {
    UserDefault::getInstance()->setIntegerForKey(kCoins, UserManager::getInstance()->getJinBi());
}

void LocalManager::writeLocal_GouMai() {
    WriteGroup together;  // every changed flag in one write
    UserDefault* store = UserDefault::getInstance();
    for (const GOUMAI_TYPE& item : GouMaiManager::getInstance()->getItems()) {
        // The stored and current flags are compared in both directions: absent and bought writes
        // true, stored true and no longer bought writes false, and equal values cause no write.
        const std::string key = goumaiKey(item.type, item.index);
        // An absent key already reads as not bought: it is left absent, so a fresh file holds the
        // bought items only.
        if (store->getBoolForKey(key.c_str(), false) != item.bought) store->setBoolForKey(key.c_str(), item.bought);
    }
}
