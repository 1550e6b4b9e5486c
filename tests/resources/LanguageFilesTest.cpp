// The language tables: one XML property list per language, "language/language_" + name part +
// ".xml", whose root is an array of {"id", "info"} dictionaries. Each parses with the engine's
// property-list reader and holds every text id the screens ask for (assets/language/ids.txt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/PropertyList.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(MV_TEST_SOURCE_DIR) / "assets" / "language";
const fs::path kBuilt = fs::path(MV_TEST_BINARY_DIR) / "resources" / "language";

// The file name part of each language code 1..13, in code order.
const std::vector<std::string> kNameParts = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                             "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                             "riyu",     "taiyu",   "deyu"};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> textIds() {
    std::vector<std::string> ids;
    std::istringstream lines(readFile(kSources / "ids.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    return ids;
}

// The built folder when the resource build has run, else the sources it copies.
fs::path languageFile(const std::string& namePart) {
    const fs::path name = "language_" + namePart + ".xml";
    return fs::exists(kBuilt / name) ? kBuilt / name : kSources / name;
}

// id -> info of one file; a parse failure or a malformed entry fails the calling test.
std::map<std::string, std::string> readTable(const std::string& namePart) {
    std::map<std::string, std::string> table;
    const fs::path file = languageFile(namePart);
    std::string error;
    const std::optional<engine::PlistValue> root = engine::PropertyList::parse(readFile(file), &error);
    EXPECT_TRUE(root.has_value()) << file << ": " << error;
    if (!root) return table;
    EXPECT_EQ(root->type(), engine::PlistValue::Type::Array) << file << ": the root must be an array";
    for (const engine::PlistValue& entry : root->asArray()) {
        const std::string id = entry["id"].asString();
        EXPECT_FALSE(id.empty()) << file << ": an entry without \"id\"";
        EXPECT_EQ(table.count(id), 0u) << file << ": \"" << id << "\" twice";
        table[id] = entry["info"].asString();
    }
    return table;
}

TEST(LanguageFiles, EveryLanguageHoldsEveryTextId) {
    const std::vector<std::string> ids = textIds();
    ASSERT_GE(ids.size(), 15u) << "ids.txt lost lines";
    for (const std::string& part : kNameParts) {
        SCOPED_TRACE(part);
        const std::map<std::string, std::string> table = readTable(part);
        for (const std::string& id : ids) {
            const auto found = table.find(id);
            ASSERT_NE(found, table.end()) << "no \"" << id << "\"";
            EXPECT_FALSE(found->second.empty()) << "\"" << id << "\" has no text";
        }
    }
}

TEST(LanguageFiles, EveryLanguageIsWrittenInItsOwnWords) {
    const std::map<std::string, std::string> english = readTable("yingyu");
    for (const std::string& part : kNameParts) {
        if (part == "yingyu") continue;
        SCOPED_TRACE(part);
        for (const auto& [id, text] : readTable(part)) {
            const auto same = english.find(id);
            if (same != english.end()) {
                EXPECT_NE(text, same->second) << "\"" << id << "\" left in English";
            }
        }
    }
}

// The shopkeeper's second line is "duihua4_2" + balance + "duihua4_3": the spaces around the number
// belong to the texts and must survive the reader.
TEST(LanguageFiles, CoinBalanceSentenceJoinsAroundTheNumber) {
    const struct {
        const char* part;
        const char* sentence;
    } cases[] = {
        {"yingyu", "You have 1000 coins. Choose what you like!"},
        {"zhongwen", "你有1000个金币，挑选你喜欢的吧！"},
        {"deyu", "Du hast 1000 Münzen. Such dir etwas Schönes aus!"},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> table = readTable(c.part);
        EXPECT_EQ(table["duihua4_2"] + "1000" + table["duihua4_3"], c.sentence) << c.part;
    }
}

}  // namespace
