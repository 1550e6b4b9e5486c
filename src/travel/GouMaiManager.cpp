#include "travel/GouMaiManager.h"

#include <cstdlib>

#include "engine/base/ResetRegistry.h"
#include "state/LocalManager.h"

namespace {
// One category of the catalogue: its name and the price of each item, item 1 first.
struct Category {
    const char* type;
    std::vector<int> prices;
};

const std::vector<Category>& catalogue() {
    static const std::vector<Category> table = {
        {"lianyiqun", {99, 99, 99, 99, 169, 169, 169, 299}},    // dresses
        {"shangyi", {69, 69, 69, 69, 169, 169, 169, 299}},      // tops
        {"xiayi", {69, 69, 69, 69, 169, 169, 169, 299}},        // skirts and trousers
        {"waitao", {99, 99, 99, 99, 169, 169, 169, 299}},       // coats
        {"shouzhuo", {69, 69, 69, 69, 169, 169, 169, 299}},     // bracelets
        {"xianglian", {99, 99, 99, 99, 199, 199, 199, 299}},    // necklaces
        {"erhuan", {99, 99, 99, 99, 199, 199, 199, 299}},       // earrings
        {"toushi", {99, 99, 99, 99, 199, 199, 199, 299}},       // head ornaments
        {"yanjing", {99, 99, 199, 299}},                        // glasses
        {"xiezi", {199, 169, 169, 99, 299, 269, 269, 199}},     // shoes
    };
    return table;
}

// Items are drawn for sold-out in blocks of this many unbought items, one draw per whole block.
constexpr int kBlock = 10;
}  // namespace

GouMaiManager* GouMaiManager::getInstance() {
    return engine::singleton<GouMaiManager>([] {
        auto* manager = new GouMaiManager();
        manager->initGouMai();
        return manager;
    });
}

void GouMaiManager::initGouMai() {
    items.clear();
    for (const Category& category : catalogue()) {
        for (std::size_t i = 0; i < category.prices.size(); ++i) {
            GOUMAI_TYPE item;
            item.index = static_cast<int>(i) + 1;
            item.type = category.type;
            item.price = category.prices[i];
            items.push_back(item);
        }
    }
}

GOUMAI_TYPE GouMaiManager::getGouMai(const std::string& type, int index) const {
    for (const GOUMAI_TYPE& item : items)
        if (item.type == type && item.index == index) return item;
    return GOUMAI_TYPE{};
}

void GouMaiManager::setBought(std::size_t i, bool bought) {
    if (i < items.size()) items[i].bought = bought;
}

void GouMaiManager::chengeGouMai(const std::string& type, int index) {
    for (GOUMAI_TYPE& item : items) {
        if (item.type == type && item.index == index) {
            item.bought = true;
            LocalManager::getInstance()->writeLocal_GouMai();
            return;
        }
    }
}

void GouMaiManager::addGouMaiSoldOut() {
    std::vector<std::size_t> unbought;  // positions in `items`, in catalogue order
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].bought) unbought.push_back(i);
    // With a handful left the shop stops selling out; what the last draw marked stays marked.
    if (unbought.size() <= static_cast<std::size_t>(kBlock)) return;

    for (GOUMAI_TYPE& item : items) {
        if (!item.soldOut) continue;
        item.soldOut = false;
        item.soldOutBefore = true;
    }
    const int blocks = static_cast<int>(unbought.size()) / kBlock;
    for (int j = 0; j < blocks; ++j) {
        const std::size_t k = static_cast<std::size_t>(std::rand() % kBlock + kBlock * j);
        GOUMAI_TYPE& item = items[unbought[k]];
        // An item sold out at an earlier visit is not drawn again, so the block may sell nothing.
        if (!item.bought && !item.soldOutBefore && !item.soldOut) item.soldOut = true;
    }
    LocalManager::getInstance()->writeLocal_GouMai();
}
