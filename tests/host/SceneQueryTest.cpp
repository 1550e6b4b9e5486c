// Finding nodes by path and dumping the tree, on hand-built node trees.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/SceneQuery.h"

namespace {

// Returns the new child so that calls can nest into a chain, as the a/b/c branches below do.
engine::Node* named(engine::Node* parent, const std::string& name, int tag = -1) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setTag(tag);
    parent->addChild(node);
    return node;
}

class SceneQueryTest : public ::testing::Test {
protected:
    // The director is a singleton, so it is reset before and after to keep tests from seeing each
    // other's state.
    void SetUp() override { engine::Director::getInstance()->resetForTests(); }
    void TearDown() override { engine::Director::getInstance()->resetForTests(); }
};

TEST_F(SceneQueryTest, PathFindsTheFirstFullChainDepthFirstInChildOrder) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    // a(1) has no child b; a(2)/b(3) has no c; a deeper a(4)/b(5)/c(6) completes the chain;
    // a later a(7)/b(8)/c(9) loses to it.
    engine::Node* a1 = named(root, "a", 1);
    named(a1, "x");
    engine::Node* a2 = named(root, "a", 2);
    named(a2, "b", 3);
    engine::Node* a4 = named(named(root, "wrap"), "a", 4);
    named(named(a4, "b", 5), "c", 6);
    named(named(named(root, "a", 7), "b", 8), "c", 9);

    struct Case {
        const char* path;
        int tag;  // -2: no match
    };
    // A path may start at any depth, but each further step must be a direct child: b/c finds 6
    // below b(5), since b(3) has no c, while a/c finds nothing although a c lies deeper under
    // a(4). An empty path or step matches nothing, even though root was given no name.
    const Case cases[] = {
        {"a", 1}, {"a/b", 3}, {"a/b/c", 6}, {"b/c", 6}, {"c", 6}, {"wrap/a/b", 5},
        {"a/c", -2}, {"x/a", -2}, {"", -2}, {"a/", -2}, {"/a", -2},
    };
    for (const Case& c : cases) {
        engine::Node* found = SceneQuery::findByPath(root, c.path);
        // Nodes made without a tag carry -1, so -2 is free to mean no match.
        if (c.tag == -2) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->getTag(), c.tag) << c.path;
        }
    }
}

TEST_F(SceneQueryTest, BoxIsTheContentRectThroughTheWorldTransform) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    root->setPosition(100, 50);
    root->setScale(2);
    engine::Node* child = named(root, "child");
    child->setContentSize(engine::Size(10, 20));
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    child->setRotation(90);
    // Centre at 100 + 2*5 = 110, 50 + 2*5 = 60; rotated, the 20 x 40 box turns to 40 x 20.
    engine::Rect box = SceneQuery::screenBox(child);
    // Half of 40 and half of 20 off the centre give the corner: 110 - 20 = 90 and 60 - 10 = 50.
    // The tolerance allows for float error in the rotation.
    EXPECT_NEAR(box.origin.x, 90, 1e-3);
    EXPECT_NEAR(box.origin.y, 50, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

TEST_F(SceneQueryTest, DumpHasFixedKeysTidyNumbersAndKindFields) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    root->setName("root");
    // 0.1f widened to double would print as 0.10000000149011612, so the 0.1 expected below shows
    // that numbers are rounded. -0.0001 rounds to zero and must lose its sign as well.
    root->setPosition(0.1f, -0.0001f);
    root->setRotation(33.33333f);
    // create still returns a sprite for a missing picture, and the dump reports the path that was
    // asked for.
    engine::Sprite* sprite = engine::Sprite::create("no/such/picture.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setName("pic");
    root->addChild(sprite, 3);

    nlohmann::ordered_json dump = SceneQuery::dumpNode(root);
    std::vector<std::string> keys;
    for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "name", "tag", "visible", "opacity", "x", "y", "scaleX",
                                              "scaleY", "rotation", "z", "box", "children"}));
    EXPECT_EQ(dump["x"].dump(), "0.1");
    EXPECT_EQ(dump["y"].dump(), "0.0");  // no "-0.0"
    EXPECT_EQ(dump["rotation"].dump(), "33.333");
    const auto& pic = dump["children"][0];
    EXPECT_EQ(pic["type"], "Sprite");
    EXPECT_EQ(pic["file"], "no/such/picture.png");
    EXPECT_EQ(pic["z"], 3);
}

}  // namespace
