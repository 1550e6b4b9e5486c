/*
 * Checks how ReaderManager scales and places the root of a scene file and how it starts the file's
 * timeline. Each case writes a small scene file, sets the window size on the shared Director,
 * loads the file and reads the result from the returned root or timeline. The window size must be
 * set before loading, because the placement is worked out from it during the load. The table of
 * placements covers windows near, wider and narrower than the 680 x 1210 design.
 */
#include "views/ReaderManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/Timeline.h"

using namespace engine;

namespace {

// A 680 x 1210 scene file with one 30-frame timeline track on the root.
std::string writeSceneFile() {
    const std::string path = (std::filesystem::temp_directory_path() / "views_reader_test.csb").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned. Later calls overwrite the same file.
    std::ofstream(path) << R"({"format": "mv-scene", "version": 1, "designSize": [680, 1210],
        "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0], "children": []},
        "timeline": {"frameRate": 60, "duration": 30, "tracks": []}})";
    return path;
}

// One window with a pair of rules and the root they should give. The position follows from the
// space left by the scaled design: "phone side list" has x = 720 - 680 * 1.057851 = 0.661, and
// "wide left top" has y = 1210 - 1210 * 1.5 = -605. Where the anchor is not (0, 0), the position
// is that of the anchor point, such as (510, 605) for the middle of a 1020 x 1210 window. Rules
// that match nothing leave scale 1 and the origin.
struct Placement {
    const char* what;
    float winW, winH;
    int align, scale;
    float scaleX, scaleY;
    Vec2 anchor, position;
};

// 720 x 1280 is slightly narrower than the design; 1020 x 1210 is wide (small scale 1, big 1.5);
// 680 x 1815 is narrow (small scale 1, big 1.5).
const Placement kPlacements[] = {
    {"phone background", 720, 1280, ALIGN_CENTER, SCALE_BIG, 1.058824f, 1.058824f, {0.5f, 0.5f}, {360, 640}},
    {"phone foreground", 720, 1280, ALIGN_CENTER, SCALE_SMALL, 1.057851f, 1.057851f, {0.5f, 0.5f}, {360, 640}},
    {"phone side list", 720, 1280, ALIGN_RIGHT_CENTER, SCALE_SMALL, 1.057851f, 1.057851f, {0, 0}, {0.661f, 0}},
    {"wide centre", 1020, 1210, ALIGN_CENTER, SCALE_BIG, 1.5f, 1.5f, {0.5f, 0.5f}, {510, 605}},
    {"wide side list", 1020, 1210, ALIGN_RIGHT_CENTER, SCALE_SMALL, 1, 1, {0, 0}, {340, 0}},
    {"wide top bar", 1020, 1210, ALIGN_CENTER_TOP, SCALE_SMALL, 1, 1, {0, 0}, {170, 0}},
    {"wide left top", 1020, 1210, ALIGN_LEFT_TOP, SCALE_BIG, 1.5f, 1.5f, {0, 0}, {0, -605}},
    {"wide left centre", 1020, 1210, ALIGN_LEFT_CENTER, SCALE_FULL_X, 1.5f, 1.5f, {0, 0}, {0, -302.5f}},
    {"wide right bottom", 1020, 1210, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 1, 1, {1, 0}, {1020, 0}},
    {"wide tool panel", 1020, 1210, ALIGN_CENTER_BOTTOM, SCALE_FULL_Y, 1, 1, {0.5f, 0}, {510, 0}},
    {"wide stretched", 1020, 1210, ALIGN_RIGHT_TOP, SCALE_FULL, 1.5f, 1, {0, 0}, {0, 0}},
    {"narrow top bar", 680, 1815, ALIGN_CENTER_TOP, SCALE_SMALL, 1, 1, {0, 0}, {0, 605}},
    {"narrow side list", 680, 1815, ALIGN_RIGHT_CENTER, SCALE_SMALL, 1, 1, {0, 0}, {0, 302.5f}},
    {"narrow right top", 680, 1815, ALIGN_RIGHT_TOP, SCALE_BIG, 1.5f, 1.5f, {0, 0}, {-340, 0}},
    {"narrow left bottom", 680, 1815, ALIGN_LEFT_BOTTOM, SCALE_BIG, 1.5f, 1.5f, {0, 0}, {0, 0}},
    {"narrow bottom", 680, 1815, ALIGN_CENTER_BOTTOM, SCALE_BIG, 1.5f, 1.5f, {0.5f, 0}, {340, 0}},
    {"narrow stretched", 680, 1815, ALIGN_LEFT_CENTER, SCALE_FULL, 1, 1.5f, {0, 0}, {0, 0}},
    {"unknown rules", 720, 1280, 0, 1, 1, 1, {0, 0}, {0, 0}},
    {"align 1", 720, 1280, 1, 0, 1, 1, {0, 0}, {0, 0}},
};

class ReaderManagerTest : public ::testing::Test {
protected:
    // The game's screens are laid out for a window of the design size unless a case says otherwise.
    void SetUp() override { Director::getInstance()->setWinSize({kDesignWidth, kDesignHeight}); }
    // The Director is shared by the whole test process, so a window size left behind would change
    // the layout in later tests.
    void TearDown() override { Director::getInstance()->resetForTests(); }
};

}  // namespace

TEST_F(ReaderManagerTest, PlacesTheLoadedRootByScaleAndAlignment) {
    const std::string file = writeSceneFile();
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.what);
        Director::getInstance()->setWinSize({p.winW, p.winH});
        Node* root = ReaderManager::getNodeFromStudio(file, p.align, p.scale, 680, 1210);
        ASSERT_NE(root, nullptr);
        // The root comes back without a parent; adding it to a view is left to the caller.
        EXPECT_EQ(root->getParent(), nullptr);
        EXPECT_NEAR(root->getScaleX(), p.scaleX, 1e-4);
        EXPECT_NEAR(root->getScaleY(), p.scaleY, 1e-4);
        EXPECT_FLOAT_EQ(root->getAnchorPoint().x, p.anchor.x);
        EXPECT_FLOAT_EQ(root->getAnchorPoint().y, p.anchor.y);
        // The table gives positions to three decimals, so the tolerance has to cover that rounding
        // as well as float error.
        EXPECT_NEAR(root->getPositionX(), p.position.x, 2e-3);
        EXPECT_NEAR(root->getPositionY(), p.position.y, 2e-3);
    }
}

TEST_F(ReaderManagerTest, AlignmentUsesTheDesignSizeNotTheContent) {
    // A popup made for 680 x 1024 on a 680 x 1210 window: pinned to the top by its design height.
    const std::string file = writeSceneFile();
    Node* root = ReaderManager::getNodeFromStudio(file, ALIGN_LEFT_TOP, SCALE_SMALL, 680, 1024);
    EXPECT_FLOAT_EQ(root->getScale(), 1);
    // The file's root is 1210 high, and pinning by that height would give 0. The design height
    // passed in gives 186. The scale stays 1 because the width fits exactly, 680 / 680, and is the
    // smaller ratio.
    EXPECT_FLOAT_EQ(root->getPositionY(), 1210 - 1024);
}

TEST_F(ReaderManagerTest, TimelinesAreTaggedAndStartedFromFrameZero) {
    const std::string file = writeSceneFile();
    Node* root = ReaderManager::getActionNodeFromStudio(file, ALIGN_CENTER, SCALE_SMALL, true, 680, 1210);
    // The timeline runs as an action on the root itself, so callers can find it again by its tag.
    auto* running = dynamic_cast<Timeline*>(root->getActionByTag(ReaderManager::kTimelineTag));
    ASSERT_NE(running, nullptr);
    // The number itself is pinned too, so changing the constant shows up here.
    EXPECT_EQ(ReaderManager::kTimelineTag, 1101);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_TRUE(running->isLooping());
    EXPECT_EQ(running->getCurrentFrame(), 0);

    // Loaded without a node, the timeline is already marked as playing but has no target until
    // something runs it. The false here turns looping off, where the call above passed true.
    Timeline* loose = ReaderManager::getActionFromStudio(file, false);
    EXPECT_EQ(loose->getTag(), 1101);
    EXPECT_TRUE(loose->isPlaying());
    EXPECT_FALSE(loose->isLooping());
    EXPECT_EQ(loose->getTarget(), nullptr);
}
