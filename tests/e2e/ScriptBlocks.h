// Runs a readable demo script block by block: a line "#> check NAME" ends a block, and there the
// test looks at the scene (the check of that name) before the script goes on.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/GameHarness.h"

namespace e2e {

struct Block {
    std::string text;
    std::string check;  // "" for a block after the last check
};

inline std::vector<Block> readBlocks(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::vector<Block> blocks(1);
    std::string line;
    const std::string marker = "#> check ";
    while (std::getline(in, line)) {
        if (line.rfind(marker, 0) == 0) {
            blocks.back().check = line.substr(marker.size());
            blocks.emplace_back();
        } else {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

// Runs every block of `file` and then its check; fails on a script error or an unknown check.
inline void runScriptBlocks(GameHarness& game, const std::string& file,
                            const std::map<std::string, std::function<void()>>& checks) {
    const std::vector<Block> blocks = readBlocks(file);
    for (const Block& block : blocks) {
        ASSERT_TRUE(game.script(block.text)) << "in the block before check '" << block.check << "'";
        if (block.check.empty()) continue;
        SCOPED_TRACE("check " + block.check);
        auto check = checks.find(block.check);
        ASSERT_NE(check, checks.end()) << "the script names an unknown check";
        check->second();
    }
    EXPECT_EQ(blocks.back().check, "") << "the script ends with its last check";
}

}  // namespace e2e
