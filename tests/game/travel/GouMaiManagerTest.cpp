// The shop's catalogue, its stored bought flags and the sold-out draw at each opening of the shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/UserDefault.h"
#include "state/LocalManager.h"
#include "support/GameHarness.h"
#include "travel/GouMaiManager.h"

namespace {

// Each test starts a GameHarness and then drives the one shared catalogue directly, without
// opening the shop screen. A call to addGouMaiSoldOut stands for one visit to the shop, and the
// tests compare the flags before and after it. Items are mostly handled by their position in the
// catalogue, because the rules of the draw are about blocks of ten positions. The helpers that buy
// through setBought change only the flags in memory, while chengeGouMai also writes the purchase
// to the settings.
GouMaiManager* shop() { return GouMaiManager::getInstance(); }

// Positions (in catalogue order) of the items with the flag.
std::vector<std::size_t> marked(bool GOUMAI_TYPE::*flag) {
    // The result is in ascending order, which the tests rely on when they match entry j with block
    // j or compare two lists directly.
    std::vector<std::size_t> out;
    const std::vector<GOUMAI_TYPE>& items = shop()->getItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].*flag) out.push_back(i);
    return out;
}

// Buys every item except those at the positions given (without storing anything).
void buyAllBut(const std::set<std::size_t>& keep) {
    // This only ever sets flags to true, so a kept item that was already bought stays bought.
    for (std::size_t i = 0; i < shop()->getItems().size(); ++i)
        if (!keep.count(i)) shop()->setBought(i, true);
}

TEST(GouMaiManager, TheCatalogueHasSeventySixItemsWithTheirPrices) {
    GameHarness game;
    const std::vector<GOUMAI_TYPE>& items = shop()->getItems();
    ASSERT_EQ(items.size(), 76u);
    const std::vector<std::string> order = {"lianyiqun", "shangyi", "xiayi", "waitao", "shouzhuo",
                                            "xianglian", "erhuan", "toushi", "yanjing", "xiezi"};
    // A type is added only when it differs from the last one added, so a type whose items were
    // split into two runs would appear twice. The comparison therefore checks that the items of a
    // type stand together as well as the order of the types.
    std::vector<std::string> seen;
    for (const GOUMAI_TYPE& item : items)
        if (seen.empty() || seen.back() != item.type) seen.push_back(item.type);
    EXPECT_EQ(seen, order);

    // Prices are listed by item index, starting at 1. Nine rows of eight and one of four (yanjing)
    // account for all 76 items.
    struct Row { const char* type; std::vector<int> prices; };
    const Row rows[] = {
        {"lianyiqun", {99, 99, 99, 99, 169, 169, 169, 299}}, {"shangyi", {69, 69, 69, 69, 169, 169, 169, 299}},
        {"xiayi", {69, 69, 69, 69, 169, 169, 169, 299}},     {"waitao", {99, 99, 99, 99, 169, 169, 169, 299}},
        {"shouzhuo", {69, 69, 69, 69, 169, 169, 169, 299}},  {"xianglian", {99, 99, 99, 99, 199, 199, 199, 299}},
        {"erhuan", {99, 99, 99, 99, 199, 199, 199, 299}},    {"toushi", {99, 99, 99, 99, 199, 199, 199, 299}},
        {"yanjing", {99, 99, 199, 299}},                     {"xiezi", {199, 169, 169, 99, 299, 269, 269, 199}},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.prices.size(); ++i) {
            const GOUMAI_TYPE item = shop()->getGouMai(row.type, static_cast<int>(i) + 1);
            EXPECT_EQ(item.type, row.type);
            EXPECT_EQ(item.price, row.prices[i]) << row.type << " " << i + 1;
            // A catalogue that has just been built has nothing sold out, as the draw happens only
            // on a visit.
            EXPECT_FALSE(item.bought || item.soldOut || item.soldOutBefore);
        }
    }
}

TEST(GouMaiManager, AnUnknownItemIsARecordWithAnEmptyType) {
    GameHarness game;
    // Index 0 and index 9 lie just outside the eight items of shangyi, and 5 is just past the four
    // of yanjing. The last two types are not in the catalogue at all.
    const std::pair<const char*, int> unknown[] = {{"shangyi", 0}, {"shangyi", 9}, {"yanjing", 5}, {"maozi", 1}, {"", 1}};
    for (const auto& [type, index] : unknown) {
        const GOUMAI_TYPE item = shop()->getGouMai(type, index);
        EXPECT_TRUE(item.type.empty()) << type << " " << index;
        EXPECT_FALSE(item.bought || item.soldOut || item.soldOutBefore);
        // All three flags of the record are false, so canBuy has to refuse it for some other
        // reason than its flags.
        EXPECT_FALSE(GouMaiManager::canBuy(item));
    }
    shop()->chengeGouMai("maozi", 1);  // buying nothing stores nothing
    EXPECT_TRUE(marked(&GOUMAI_TYPE::bought).empty());
}

TEST(GouMaiManager, ABoughtFlagIsStoredUnderItsKeyAndReadAtTheNextStart) {
    GameHarness game;
    shop()->chengeGouMai("xiayi", 3);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("goumaixiayi_3_open", false));
    // Every other key is absent or false.
    for (const GOUMAI_TYPE& item : shop()->getItems()) {
        if (item.type == "xiayi" && item.index == 3) continue;
        // The default is false, so an absent key and a stored false both pass.
        EXPECT_FALSE(store->getBoolForKey(LocalManager::goumaiKey(item.type, item.index).c_str(), false));
    }
    ASSERT_TRUE(game.relaunch());
    EXPECT_TRUE(shop()->getGouMai("xiayi", 3).bought);
    // A count of one shows that the relaunch brought back this purchase and no other.
    EXPECT_EQ(marked(&GOUMAI_TYPE::bought).size(), 1u);
}

TEST(GouMaiManager, AStoredFlagOfTheWrongTypeCountsAsNotBought) {
    GameHarness::Options options;
    // The two entries differ in their stored type: the int 1 must not be taken for true.
    options.settingsJson = R"({"format": "mv-settings", "version": 1, "values": {
        "goumaishangyi_2_open": {"type": "bool", "value": true},
        "goumaishangyi_3_open": {"type": "int", "value": 1}}})";
    GameHarness game(options);
    EXPECT_TRUE(shop()->getGouMai("shangyi", 2).bought);
    EXPECT_FALSE(shop()->getGouMai("shangyi", 3).bought);
}

TEST(GouMaiManager, WithAllUnboughtSevenBlocksOfTenEachSellOneAndTheLastSixNever) {
    GameHarness game;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each round repeatable, and the trace names the seed of a round that
        // fails.
        std::srand(seed);
        // The flags of the previous seed have to be cleared here. Otherwise its seven sold-out
        // items would turn into soldOutBefore at the next draw and the last check of the loop
        // would fail.
        shop()->initGouMai();
        shop()->addGouMaiSoldOut();
        const std::vector<std::size_t> soldOut = marked(&GOUMAI_TYPE::soldOut);
        ASSERT_EQ(soldOut.size(), 7u);
        // Position 34, for example, gives 34 / 10 = 3 and so must be the fourth entry, j = 3.
        for (std::size_t j = 0; j < soldOut.size(); ++j) EXPECT_EQ(soldOut[j] / 10, j) << "one in each block";
        // 76 items make seven full blocks, positions 0 to 69; the incomplete block 70 to 75 takes
        // no part.
        EXPECT_LT(soldOut.back(), 70u);
        EXPECT_TRUE(marked(&GOUMAI_TYPE::soldOutBefore).empty());
    }
}

TEST(GouMaiManager, BlocksCountOnlyUnboughtItems) {
    GameHarness game;
    // Every other item bought: 38 unbought, three blocks drawn among them.
    for (std::size_t i = 0; i < shop()->getItems().size(); i += 2) shop()->setBought(i, true);
    shop()->addGouMaiSoldOut();
    const std::vector<std::size_t> soldOut = marked(&GOUMAI_TYPE::soldOut);
    // 38 unbought items give three full blocks, and the eight left over are not drawn from.
    ASSERT_EQ(soldOut.size(), 3u);
    for (std::size_t j = 0; j < soldOut.size(); ++j) {
        EXPECT_EQ(soldOut[j] % 2, 1u) << "never a bought item";
        // The unbought items stand at positions 1, 3, 5 and so on, so position / 2 is the rank
        // among them. Position 27 has rank 13 and belongs to block 1.
        EXPECT_EQ((soldOut[j] / 2) / 10, j) << "block j holds the unbought items 10j .. 10j+9";
    }
}

TEST(GouMaiManager, ANewVisitTurnsTheSoldOutIntoSoldOutBeforeWhichIsNeverDrawnAgain) {
    GameHarness game;
    shop()->addGouMaiSoldOut();
    const std::vector<std::size_t> first = marked(&GOUMAI_TYPE::soldOut);
    for (int visit = 2; visit <= 6; ++visit) {
        const std::vector<std::size_t> before = marked(&GOUMAI_TYPE::soldOutBefore);
        const std::vector<std::size_t> previous = marked(&GOUMAI_TYPE::soldOut);
        shop()->addGouMaiSoldOut();
        // What was sold out at the last visit joins what was marked earlier, and no mark is ever
        // taken back.
        std::set<std::size_t> expectedBefore(before.begin(), before.end());
        expectedBefore.insert(previous.begin(), previous.end());
        const std::vector<std::size_t> nowBefore = marked(&GOUMAI_TYPE::soldOutBefore);
        EXPECT_EQ(std::set<std::size_t>(nowBefore.begin(), nowBefore.end()), expectedBefore) << visit;
        for (std::size_t i : marked(&GOUMAI_TYPE::soldOut)) {
            EXPECT_FALSE(shop()->getItems()[i].soldOutBefore) << visit;
            EXPECT_FALSE(GouMaiManager::canBuy(shop()->getItems()[i]));
        }
    }
    // These were drawn at the first visit and have long lost soldOut, so here it is soldOutBefore
    // that keeps them from being bought.
    for (std::size_t i : first) EXPECT_FALSE(GouMaiManager::canBuy(shop()->getItems()[i])) << "for the rest of the run";
}

TEST(GouMaiManager, WithTenOrFewerUnboughtNothingChangesAnyMore) {
    GameHarness game;
    shop()->addGouMaiSoldOut();
    const std::vector<std::size_t> soldOut = marked(&GOUMAI_TYPE::soldOut);
    ASSERT_EQ(soldOut.size(), 7u);
    // Eleven left (the seven sold out and four more): one more draw still happens.
    std::set<std::size_t> keep(soldOut.begin(), soldOut.end());
    // The seven sold-out positions are all below 70, so 70, 71, 72 and 73 are new to the set and
    // bring it to eleven.
    for (std::size_t i = 70; keep.size() < 11; ++i) keep.insert(i);
    buyAllBut(keep);
    shop()->addGouMaiSoldOut();
    // Only the move of the old seven is checked, since the new draw may pick a different item.
    EXPECT_EQ(marked(&GOUMAI_TYPE::soldOutBefore), soldOut);

    // Ten left: the flags stay as they are, visit after visit.
    shop()->setBought(*keep.rbegin(), true);
    const std::vector<std::size_t> lastSoldOut = marked(&GOUMAI_TYPE::soldOut);
    for (int visit = 0; visit < 5; ++visit) {
        shop()->addGouMaiSoldOut();
        // Unlike on the earlier visits, the items sold out last do not move on to soldOutBefore.
        EXPECT_EQ(marked(&GOUMAI_TYPE::soldOut), lastSoldOut);
        EXPECT_EQ(marked(&GOUMAI_TYPE::soldOutBefore), soldOut);
    }
}

}  // namespace
