// The engine is a layer of its own: nothing under src/engine may include the game, the hosts or the
// Android bridge. The rule keeps the engine reusable and testable alone; this test makes it hold by
// construction instead of by habit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(MV_TEST_SOURCE_DIR) / "src";

// Every quoted include of one source file, with its line number.
std::vector<std::pair<int, std::string>> quotedIncludes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, include)) found.emplace_back(number, match[1]);
    }
    return found;
}

}  // namespace

TEST(Layering, TheEngineIncludesOnlyItself) {
    std::string report;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSources / "engine")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        for (const auto& [line, header] : quotedIncludes(entry.path())) {
            ++checked;
            // A header beside the file itself is the engine too; anything else must be named from src/engine.
            const bool sibling = header.find('/') == std::string::npos && fs::exists(entry.path().parent_path() / header);
            if (header.rfind("engine/", 0) == 0 || sibling) continue;
            report += "\n  " + fs::relative(entry.path(), kSources).string() + ":" + std::to_string(line) + " includes \"" +
                      header + "\"";
        }
    }
    EXPECT_GT(checked, 100) << "the engine's sources were not found under " << kSources;
    EXPECT_TRUE(report.empty()) << "the engine must not include code above it:" << report;
}
