// Every resource the game's code names in full (a string literal ending in a resource extension)
// exists in the built resource folder, found the way the game finds it. Names the code composes at
// run time (a prefix and a number) are covered by tools/required_resources.txt instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";
const fs::path kSources = fs::path(MV_TEST_SOURCE_DIR) / "src";

// Named by the code but absent by design: the skeletal-animation files of a manager no screen uses
// (the manager logs their absence once).
const std::set<std::string> kAbsentByDesign = {"bnm_4/chongzi/chongzi_ske.json", "bnm_4/chongzi/chongzi_tex.json"};

bool resolves(const std::string& name) {
    if (kAbsentByDesign.count(name)) return true;
    for (const char* prefix : {"", "common/", "sound/", "particle/"})
        if (fs::is_regular_file(kResources / (prefix + name))) return true;
    return false;
}

TEST(SourceNames, EveryResourceTheGameNamesExists) {
    // The engine and the hosts name no game resources; test-only names live under tests/.
    const std::set<std::string> gameFolders = {"state", "shell", "views", "painting", "makeup", "dressup", "travel",
                                               "platform"};
    const std::regex literal(R"re("([A-Za-z0-9_][A-Za-z0-9_/.\-]*\.(png|csb|mp3|plist|xml|json))")re");
    std::set<std::string> missing;
    int checked = 0;
    for (const auto& folder : gameFolders) {
        const fs::path dir = kSources / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
                const std::string name = (*it)[1];
                ++checked;
                if (!resolves(name))
                    missing.insert(name + "  (" + fs::relative(entry.path(), kSources).string() + ")");
            }
        }
    }
    EXPECT_GT(checked, 0);
    std::string report;
    for (const std::string& m : missing) report += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " names the game asks for are not in " << kResources << ":" << report;
}

}  // namespace
