// The shop's catalogue in the built resources: every item the shop sells has one source row, and
// its three pictures (the shelf picture of the shop, the list icon of the travel dress-up screen
// and the garment she wears) are the ones the game shows for it and all show that row's colours,
// so what a child buys is what she wears. The build writes catalogue.json beside the sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dressup/ZhuangBanTables.h"
#include "travel/GouMaiManager.h"
#include "resources/ResourcePicture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kBuild = fs::path(MV_TEST_BINARY_DIR);
const fs::path kResources = kBuild / "resources";

json readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb parseColour(const std::string& hex) {
    Rgb c;
    if (hex.size() == 7 && hex[0] == '#') {
        c.r = std::stoi(hex.substr(1, 2), nullptr, 16);
        c.g = std::stoi(hex.substr(3, 2), nullptr, 16);
        c.b = std::stoi(hex.substr(5, 2), nullptr, 16);
    }
    return c;
}

using Picture = ResourcePicture;

Picture decode(const std::string& name) { return readResourcePicture(kResources / name); }

// Opaque pixels within `distance` of `colour`, as a share of the picture's opaque pixels. The
// garments are soft gradients towards their colour; a thin piece (a crescent earring) is mostly
// its lighter half and its darker outline, so its own colour is looked for a little wider.
double shareOf(const Picture& picture, Rgb colour, int distance) {
    size_t opaque = 0, near = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        if (picture.rgba[i + 3] < 200) continue;
        ++opaque;
        const int dr = picture.rgba[i] - colour.r, dg = picture.rgba[i + 1] - colour.g, db = picture.rgba[i + 2] - colour.b;
        if (dr * dr + dg * dg + db * db <= distance * distance) ++near;
    }
    return opaque ? double(near) / double(opaque) : 0.0;
}

// The item's garment is the one thing a worn picture shows: its most common opaque colour
// (in steps of 16 per channel), the centre of that step.
Rgb dominant(const Picture& picture) {
    std::map<int, int> counts;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        if (picture.rgba[i + 3] >= 200)
            ++counts[(picture.rgba[i] / 16) << 8 | (picture.rgba[i + 1] / 16) << 4 | picture.rgba[i + 2] / 16];
    int best = -1, bestCount = 0;
    for (auto [key, count] : counts)
        if (count > bestCount) best = key, bestCount = count;
    if (best < 0) return {};
    return {((best >> 8) & 15) * 16 + 8, ((best >> 4) & 15) * 16 + 8, (best & 15) * 16 + 8};
}

// The picture the shop's display shows for (category, number), read from its scene file.
std::map<std::string, std::string> shelfFiles() {
    std::map<std::string, std::string> files;
    const json scene = readJson(kResources / "r_csb/4_2.csb");
    std::vector<const json*> todo = {&scene["root"]};
    while (!todo.empty()) {
        const json* node = todo.back();
        todo.pop_back();
        if (!node->is_object()) continue;
        if (node->value("name", "") == "kuang" && node->contains("children")) {
            for (const json& group : (*node)["children"])
                for (const json& item : group.value("children", json::array()))
                    files[group.value("name", "") + "#" + std::to_string(item.value("tag", 0))] = item.value("file", "");
            continue;
        }
        if (node->contains("children"))
            for (const json& child : (*node)["children"]) todo.push_back(&child);
    }
    return files;
}

// The front picture of each kind of piece she wears on the travel screens.
const std::map<std::string, std::string> kWornPrefix = {
    {"lianyiqun", "r_5/huanzhuang/ren/r_qunziqian_"}, {"shangyi", "r_5/huanzhuang/ren/r_syqian_"},
    {"xiayi", "r_5/huanzhuang/ren/r_xy_"},            {"waitao", "r_5/huanzhuang/ren/r_waitaoqian_"},
    {"shouzhuo", "r_5/huanzhuang/ren/r_shouzhuo_"},   {"xianglian", "r_5/huanzhuang/ren/r_xianglian_"},
    {"erhuan", "r_5/huanzhuang/ren/r_erzhui_"},       {"toushi", "r_5/huanzhuang/ren/r_toushi_"},
    {"yanjing", "r_5/huanzhuang/ren/r_yanjing_"},     {"xiezi", "r_5/huanzhuang/ren/r_xie_"},
};

const json& catalogueItems() {
    static const json manifest = readJson(kBuild / "catalogue.json");
    static const json none = json::array();
    return manifest.is_object() && manifest.contains("items") ? manifest["items"] : none;
}

}  // namespace

// One row per item of the game's catalogue, in its order, each naming the pictures the game shows
// for it: the shop scene's item, the travel list's icon and the garment of the appearance composer.
TEST(Catalogue, EveryShopItemHasOneSourceAndTheGameShowsItsPictures) {
    const json& rows = catalogueItems();
    const std::vector<GOUMAI_TYPE>& items = GouMaiManager::getInstance()->getItems();
    ASSERT_EQ(rows.size(), items.size()) << "catalogue.json beside the resource folder lists every shop item";
    std::map<std::string, std::string> shelf = shelfFiles();
    std::map<std::string, std::string> sources;
    for (size_t i = 0; i < items.size(); ++i) {
        const json& row = rows[i];
        const std::string type = row.value("type", "");
        const int index = row.value("index", 0);
        const std::string what = type + " " + std::to_string(index);
        ASSERT_EQ(type, items[i].type) << "row " << i;
        ASSERT_EQ(index, items[i].index) << "row " << i;

        const std::string source = row.value("source", "");
        EXPECT_FALSE(source.empty()) << what;
        EXPECT_TRUE(sources.emplace(source, what).second) << what << " and " << sources[source] << " share " << source;

        EXPECT_EQ(row.value("shelf", ""), shelf[type + "#" + std::to_string(index)]) << what;
        const DressCategory* category = findDressCategoryByButton(lvXingZhuangBanScreen(), type);
        ASSERT_NE(category, nullptr) << what;
        EXPECT_EQ(row.value("icon", ""), category->picture + std::to_string(index) + ".png") << what;
        EXPECT_EQ(row.value("worn", ""), kWornPrefix.at(type) + std::to_string(index) + ".png") << what;
    }
}

// The three pictures of a row are made from its art: its main colour is on each of them, and the
// colour that fills most of the garment she wears is on the shelf picture and the icon too.
TEST(Catalogue, TheShelfPictureTheIconAndTheGarmentShowTheSameColours) {
    const json& rows = catalogueItems();
    ASSERT_FALSE(rows.empty());
    for (const json& row : rows) {
        const std::string what = row.value("type", "") + " " + std::to_string(row.value("index", 0)) + " (" +
                                 row.value("source", "") + ")";
        const json colours = row.value("colours", json::array());
        ASSERT_FALSE(colours.empty()) << what;
        const Rgb main = parseColour(colours[0].get<std::string>());
        const Picture shelf = decode(row.value("shelf", "")), icon = decode(row.value("icon", "")),
                      worn = decode(row.value("worn", ""));
        ASSERT_TRUE(shelf.ok() && icon.ok() && worn.ok()) << what;
        const Rgb fill = dominant(worn);
        for (const auto& [name, picture] : {std::pair<const char*, const Picture*>{"shelf picture", &shelf},
                                            {"icon", &icon}, {"worn garment", &worn}}) {
            EXPECT_GE(shareOf(*picture, main, 40), 0.004) << what << ": the " << name << " lacks " << colours[0];
            EXPECT_GE(shareOf(*picture, fill, 24), 0.004) << what << ": the " << name << " lacks the garment's fill";
        }
    }
}
