// Scene files: building trees, nested files, faults, and timelines on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

// Writes small scene files to a temporary folder, loads them with SceneFileReader, and checks the
// resulting nodes, timelines and log lines. The fixture gives each test a reset Director with a
// running scene, makes the folder the resource root, and collects log messages in logs. Tree and
// fault tests look at what createNode returns and what was logged. Timeline tests load the same
// file twice, once for the nodes and once for the Timeline, add the root to the scene, run the
// timeline on it and step the clock with frames().
class SceneFileFixture : public ::testing::Test {
protected:
    // The director is reset before the scene is made and run, so nothing from an earlier test is
    // still active. The process id in the folder name keeps test processes running side by side
    // out of each other's files.
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        dir = std::filesystem::path(::testing::TempDir()) / ("scenefile_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Nested files are named as resources: relative to the folder of the case.
        FileUtils::getInstance()->setResourceRoot(dir.string());
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed; the previous one is kept for that.
        oldSink = Log::setSink([this](const std::string& tag, const std::string& message) {
            logs.push_back(tag + ": " + message);
        });
    }
    // The old sink goes back first, so messages from the resets below no longer reach logs. The
    // folder is removed last, after the director and the file utilities have been reset.
    void TearDown() override {
        Log::setSink(oldSink);
        Director::getInstance()->resetForTests();
        FileUtils::getInstance()->resetForTests();
        std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. An existing file of that name is replaced.
        std::ofstream(path) << text;
        return path;
    }
    // A scene file with the given root children and timeline ("" for none).
    std::string sceneFile(const std::string& name, const std::string& children, const std::string& timeline = "") {
        // The children are pasted in as raw text, so the caller writes the commas between them and
        // can plant faults on purpose. The timeline key is left out entirely when the text is
        // empty.
        std::string text = R"({"format":"mv-scene","version":1,"designSize":[680,1210],)"
                           R"("root":{"type":"Node","name":"root","size":[680,1210],"anchor":[0,0],"children":[)" +
                           children + "]}" + (timeline.empty() ? "" : ",\"timeline\":" + timeline) + "}";
        return write(name, text);
    }
    // Looks for the part in each line separately, so two calls joined with && may be satisfied by
    // two different lines.
    bool logged(const std::string& part) const {
        for (const auto& line : logs) if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // One director frame moves the timelines in these tests by one of their own frames, so the
    // counts below can be read as timeline frames.
    void frames(int n) { Director::getInstance()->advanceFrames(n); }

    Scene* scene = nullptr;
    std::filesystem::path dir;
    std::vector<std::string> logs;
    Log::Sink oldSink;
};

using SceneFileReaderTree = SceneFileFixture;
using SceneFileTimeline = SceneFileFixture;
using SceneFileFaults = SceneFileFixture;

TEST_F(SceneFileReaderTree, BuildsNamedNodesWithAllCommonFields) {
    auto file = sceneFile("tree.csb", R"(
        {"type":"Node","name":"nv","tag":7,"position":[10,20],"anchor":[0.5,0.25],"scale":[2,3],
         "rotation":45,"opacity":128,"visible":false,"color":[1,2,3],"z":5,"size":[100,50],
         "children":[{"type":"Node","name":"face"}]},
        {"type":"Node","name":"duihua","scale":0.5})");
    Node* root = SceneFileReader::createNode(file);
    ASSERT_NE(root, nullptr);
    // The root comes back without a parent; attaching it to a scene is left to the caller.
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getContentSize(), Size(680, 1210));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    Node* nv = root->getChildByName("nv");
    ASSERT_NE(nv, nullptr);
    EXPECT_EQ(nv->getTag(), 7);
    EXPECT_EQ(nv->getPosition(), Vec2(10, 20));
    EXPECT_EQ(nv->getAnchorPoint(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(nv->getScaleX(), 2);
    EXPECT_EQ(nv->getScaleY(), 3);
    EXPECT_EQ(nv->getRotation(), 45);
    EXPECT_EQ(nv->getOpacity(), 128);
    EXPECT_FALSE(nv->isVisible());
    EXPECT_EQ(nv->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(nv->getLocalZOrder(), 5);
    EXPECT_EQ(nv->getContentSize(), Size(100, 50));
    EXPECT_NE(nv->getChildByName("face"), nullptr);
    // A single number for scale sets both axes, where a pair sets them separately.
    EXPECT_EQ(root->getChildByName("duihua")->getScaleY(), 0.5f);
    // z 5 draws after z 0.
    EXPECT_EQ(root->getChildren().back(), nv);
    // A well-formed file is silent, so a line here would mean that some field fell back to its
    // default.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(SceneFileReaderTree, NestedFileLoadsInPlaceAndACycleBecomesAnEmptyNode) {
    auto inner = sceneFile("inner.csb", R"({"type":"Node","name":"num","tag":3})");
    auto outer = sceneFile("outer.csb", R"({"type":"SceneFile","name":"coins","file":"inner.csb","position":[5,6]})");
    Node* root = SceneFileReader::createNode(outer);
    // The nesting node keeps its own name and position, and the children of the inner file's root
    // hang directly under it, with no extra level between.
    Node* coins = root->getChildByName("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getPosition(), Vec2(5, 6));
    ASSERT_NE(coins->getChildByName("num"), nullptr);
    EXPECT_EQ(coins->getChildByName("num")->getTag(), 3);

    // The outer load uses the full path and the nested one the bare name, so the cycle is noticed
    // only if both are recognised as the same file.
    auto self = sceneFile("self.csb", R"({"type":"Node","name":"a","children":[{"type":"SceneFile","name":"me","file":"self.csb"}]})");
    Node* looped = SceneFileReader::createNode(self);
    Node* me = looped->getChildByName("a")->getChildByName("me");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getChildrenCount(), 0u);  // the file is already being loaded: cut here
    EXPECT_TRUE(logged("includes itself"));
}

// Whatever is wrong with the file, the caller gets a root without children and a timeline of
// duration 0 instead of null, along with one log line from createNode.
TEST_F(SceneFileFaults, MalformedFilesLogTheFileAndPlaceAndGiveAnEmptyNode) {
    struct Case { std::string name, text, expected; };
    // The deep case holds 200,000 open brackets. It must be refused at the nesting limit, since a
    // parser that recursed into each of them could run out of stack.
    const std::vector<Case> cases = {
        {"syntax.csb", R"({"format":"mv-scene", "version":1, "root": {)", "at byte"},
        {"format.csb", R"({"format":"other","version":1,"root":{}})", "\"format\""},
        {"noroot.csb", R"({"format":"mv-scene","version":1})", "\"root\""},
        {"missing.csb", "", "file not found"},
        // Values of the wrong JSON type in the frame of the file.
        {"format5.csb", R"({"format":5,"version":1,"root":{}})", "\"format\""},
        {"formatobj.csb", R"({"format":{"x":1},"version":1,"root":{}})", "\"format\""},
        {"version.csb", R"({"format":"mv-scene","version":"1","root":{}})", "\"version\""},
        {"rootarray.csb", R"({"format":"mv-scene","version":1,"root":[]})", "\"root\""},
        {"deep.csb", R"({"format":"mv-scene","version":1,"root":{"type":"Node","x":)" + std::string(200000, '[') +
                         std::string(200000, ']') + "}}",
         "nested deeper than 128 levels"},
        {"truncated.csb", R"({"format":"mv-scene","version":1,"root":{"type":"Node","children":[{"type":"Spr)",
         "JSON syntax error"},
    };
    for (const auto& c : cases) {
        logs.clear();
        // The missing file is deliberately not written, so its path leads nowhere.
        std::string path = c.name == "missing.csb" ? (dir / c.name).string() : write(c.name, c.text);
        Node* root = SceneFileReader::createNode(path);
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(root->getChildrenCount(), 0u) << c.name;
        // Counted before createTimeline reads the same broken file again.
        ASSERT_EQ(logs.size(), 1u) << c.name;
        EXPECT_NE(logs[0].find("scene: " + path), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.expected), std::string::npos) << logs[0];
        EXPECT_EQ(SceneFileReader::createTimeline(path)->getDuration(), 0) << c.name;
    }
}

TEST_F(SceneFileFaults, BadFieldsAndUnknownTypesAreLoggedWithTheNodePathAndDefaulted) {
    auto file = sceneFile("bad.csb", R"(
        {"type":"Node","name":"nv","children":[
            {"type":"Node","name":"a"},
            {"type":"Node","name":"face","scale":"big","position":[1,2]}]},
        {"type":"Gizmo","name":"odd","children":[{"type":"Node","name":"kid"}]})");
    Node* root = SceneFileReader::createNode(file);
    Node* face = root->getChildByName("nv")->getChildByName("face");
    ASSERT_NE(face, nullptr);
    // One bad field costs just that field: the scale stays 1 while the position beside it is
    // applied.
    EXPECT_EQ(face->getScaleX(), 1);
    EXPECT_EQ(face->getPosition(), Vec2(1, 2));
    // The path gives each node's name and its index among its siblings, so nodes with equal names
    // can be told apart.
    EXPECT_TRUE(logged(file + ": root/nv[0]/face[1].scale"));
    ASSERT_NE(root->getChildByName("odd"), nullptr);
    // A node of unknown type still becomes a node and its children are still loaded, so a tree is
    // not cut short by one odd type.
    EXPECT_NE(root->getChildByName("odd")->getChildByName("kid"), nullptr);
    EXPECT_TRUE(logged("root/odd[1].type: unknown type \"Gizmo\""));
}

// Every number a file gives is range-checked where it is read: an absurd one is logged with its
// place and the field keeps its default, so nothing overflows later (tags feed delay formulas,
// scales and positions the compositor, cell sizes allocations).
TEST_F(SceneFileFaults, AbsurdNumbersAndWrongTypesAreLoggedWithTheirPlaceAndDefaulted) {
    struct Case {
        const char* node;    // one child of the root
        const char* place;   // in the log line
        std::function<void(Node*)> check;
    };
    // The limits are tighter than the number types: -2147483648 fits an int and -1e30 fits a
    // float, yet both are refused. A pair or colour is dropped whole when one element is bad, so
    // [1e300,0,0] leaves the colour white. A refused name is empty, which is why its path reads
    // root/[0].
    const Case cases[] = {
        {R"({"type":"Node","name":5})", "root/[0].name", [](Node* n) { EXPECT_EQ(n->getName(), ""); }},
        {R"({"type":"Node","tag":-2147483648})",
         "[0].tag: expected an integer in -1000000..1000000, found -2147483648 (out of range); default kept",
         [](Node* n) { EXPECT_EQ(n->getTag(), -1); }},
        {R"({"type":"Node","tag":1e300})", ".tag", [](Node* n) { EXPECT_EQ(n->getTag(), -1); }},
        {R"({"type":"Node","z":1e300})", ".z", [](Node* n) { EXPECT_EQ(n->getLocalZOrder(), 0); }},
        {R"({"type":"Node","z":9223372036854775807})", ".z", [](Node* n) { EXPECT_EQ(n->getLocalZOrder(), 0); }},
        {R"({"type":"Node","position":[1e300,2]})", ".position", [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2()); }},
        {R"({"type":"Node","scale":1e39})", ".scale", [](Node* n) { EXPECT_EQ(n->getScaleX(), 1); }},
        {R"({"type":"Node","scale":[1,-1e30]})", ".scale", [](Node* n) { EXPECT_EQ(n->getScaleY(), 1); }},
        {R"({"type":"Node","rotation":"x"})", ".rotation", [](Node* n) { EXPECT_EQ(n->getRotation(), 0); }},
        {R"({"type":"Node","opacity":1e12})", ".opacity", [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {R"({"type":"Node","color":[1e300,0,0]})", ".color", [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::white()); }},
        {R"({"type":"Node","size":[-5,1e300]})", ".size", [](Node* n) { EXPECT_EQ(n->getContentSize(), Size()); }},
        {R"({"type":"Node","visible":"no"})", ".visible", [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {R"({"type":"Node","children":{"a":1}})", ".children", [](Node* n) { EXPECT_EQ(n->getChildrenCount(), 0u); }},
        {R"({"type":"NumberLabel","text":"12","itemWidth":100000,"itemHeight":2147483647})", ".itemWidth",
         [](Node* n) { EXPECT_LT(n->getContentSize().width, 1000); }},
        {R"({"type":"Text","text":"hi","fontSize":1e30,"dimensions":[1e9,1e9]})", ".fontSize",
         [](Node* n) { EXPECT_LT(n->getContentSize().width, 1000); }},
        {R"({"type":"LoadingBar","percent":1e300})", ".percent", [](Node*) {}},
        // Files named by a scene file stay inside the resource folder: these are never opened.
        {R"({"type":"Sprite","file":"/dev/zero"})", "[0].file: \"/dev/zero\" is not a name inside the resource folder",
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size()); }},
        {R"({"type":"SceneFile","file":"../../etc/hostname"})", "[0].file: \"../../etc/hostname\" is not a name",
         [](Node* n) { EXPECT_EQ(n->getChildrenCount(), 0u); }},
    };
    for (const Case& c : cases) {
        logs.clear();
        // The same file name is rewritten for each case, so the reader has to read the disk each
        // time.
        Node* root = SceneFileReader::createNode(sceneFile("absurd.csb", c.node));
        // The faulty node itself must survive; this also protects the index in the next line.
        ASSERT_EQ(root->getChildrenCount(), 1u) << c.node;
        c.check(root->getChildren()[0]);
        EXPECT_TRUE(logged("absurd.csb: root/") && logged(c.place)) << c.node << "\n" << (logs.empty() ? "" : logs[0]);
        // Drawn without any undefined behaviour the sanitizers would catch.
        scene->addChild(root);
        PixmanCanvas canvas(64, 64);
        Director::getInstance()->drawScene(canvas);
        // Taken out again so that the next case is drawn without this one.
        root->removeFromParent();
    }
}

TEST_F(SceneFileFaults, TreesNestedTooDeepAreCutWithALogLine) {
    // Each file nests 60 nodes and then the next file: three files pass the limit of 100 nodes.
    auto chain = [](const std::string& next) {
        // Builds 60 opening pieces and the matching closers, with the nested file, if there is
        // one, in the innermost node.
        std::string open, close;
        for (int i = 0; i < 60; ++i) {
            open += R"({"type":"Node","name":"n","children":[)";
            close += "]}";
        }
        return open + (next.empty() ? "" : R"({"type":"SceneFile","name":"next","file":")" + next + "\"}") + close;
    };
    sceneFile("c.csb", chain(""));
    sceneFile("b.csb", chain("c.csb"));
    const std::string a = sceneFile("a.csb", chain("b.csb"));
    Node* root = SceneFileReader::createNode(a);
    // Follows the first child down and counts the nodes that have children. The root, 60 nodes of
    // a.csb and the nesting node make 62, so the cut falls inside b.csb: its 39th nested node is
    // number 101 and has no children.
    int depth = 0;
    for (Node* n = root; n && n->getChildrenCount() > 0; n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, 100);
    EXPECT_TRUE(logged("nodes nested deeper than 100; children not loaded"));

    // A chain of distinct files, each only nesting the next, is cut after 16 files.
    logs.clear();
    // Written from the far end back, so each file can name the one made before it. On the first
    // round next is still empty, which makes chain20.csb a plain node and ends the chain.
    std::string next;
    for (int i = 20; i >= 0; --i) {
        write("chain" + std::to_string(i) + ".csb",
                     R"({"format":"mv-scene","version":1,"root":{"type":)" +
                         (next.empty() ? std::string(R"("Node"})") : R"("SceneFile","file":")" + next + "\"}") + "}");
        next = "chain" + std::to_string(i) + ".csb";
    }
    // By now next is chain0.csb, a bare name that is looked up under the resource root.
    SceneFileReader::createNode(next);
    EXPECT_TRUE(logged("scene files nested more than 16 deep; empty node used"));
}

TEST_F(SceneFileFaults, TreesOfTooManyNodesAreCutWithOneLogLine) {
    // Every node of the tree, the root included.
    std::function<int(Node*)> count = [&](Node* n) {
        // Starts at 1 for the node itself, so a node without children counts as one.
        int total = 1;
        for (Node* child : n->getChildren()) total += count(child);
        return total;
    };
    auto plainNodes = [](int n) {
        std::string children;
        for (int i = 0; i < n; ++i) children += std::string(i ? "," : "") + R"({"type":"Node","name":"n"})";
        return children;
    };
    struct Case {
        const char* what;
        // A function rather than a path, so a case writes its files when its turn comes.
        std::function<std::string()> file;  // writes the fixture, gives the file to load
        int nodes;                          // expected in the built tree
    };
    // The limit covers the whole tree, not each file: 30 nested files give 30 * (1 + 999) nodes
    // plus the root, 30,001 in total, though no file comes near 10,000 by itself. The last case
    // has 1,000 nodes and the root, and must load without a message.
    const Case cases[] = {
        {"200,000 nodes in one file", [&] { return sceneFile("wide.csb", plainNodes(200000)); }, 10000},
        {"30 nested files of 1,000 nodes",
         [&] {
             sceneFile("part.csb", plainNodes(999));
             std::string parts;
             for (int i = 0; i < 30; ++i) parts += std::string(i ? "," : "") + R"({"type":"SceneFile","file":"part.csb"})";
             return sceneFile("parts.csb", parts);
         },
         10000},
        {"the largest real screen's size passes whole", [&] { return sceneFile("real.csb", plainNodes(1000)); }, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        Node* root = SceneFileReader::createNode(c.file());
        EXPECT_EQ(count(root), c.nodes);
        int lines = 0;
        for (const auto& line : logs) lines += line.find("more than 10000 nodes in one scene") != std::string::npos;
        // Reaching the limit is reported once, although the first case drops 190,001 nodes.
        EXPECT_EQ(lines, c.nodes == 10000 ? 1 : 0);
        // No other message may appear, so the number of matching lines must equal the number of
        // lines.
        EXPECT_EQ(logs.size(), static_cast<std::size_t>(lines)) << (logs.empty() ? "" : logs[0]);
    }
}

// Tracks find their nodes by id, not by name. Position, opacity and scale are interpolated between
// keys, while visible switches at its key. The star moves 10 units right and 2 up per frame until
// frame 30, just where the button's first key lies.
const char* kSlide = R"({"frameRate":60,"duration":60,"tracks":[
    {"id":"star","property":"position","keys":[{"frame":0,"value":[0,0]},{"frame":30,"value":[300,60]}]},
    {"id":"star","property":"opacity","keys":[{"frame":0,"value":0},{"frame":60,"value":255}]},
    {"id":"star","property":"visible","keys":[{"frame":0,"value":false},{"frame":10,"value":true}]},
    {"id":"btn","property":"scale","keys":[{"frame":30,"value":0},{"frame":60,"value":[2,4]}]}]})";

// The star sits one level down and the button directly under the root, so the ids have to be found
// at different depths.
std::string slideChildren() {
    return R"({"type":"Node","name":"group","children":[{"type":"Node","name":"star","id":"star"}]},
              {"type":"Node","name":"btn","id":"btn"})";
}

TEST_F(SceneFileTimeline, KeyframesPlayOnExactFramesAndTheEndCallbackFiresOnFrame60) {
    auto file = sceneFile("slide.csb", slideChildren(), kSlide);
    Node* root = SceneFileReader::createNode(file);
    // Attached to the running scene, so that the director's frames reach the actions of this tree.
    scene->addChild(root);
    Node* star = root->getChildByName("group")->getChildByName("star");
    Node* btn = root->getChildByName("btn");
    Timeline* timeline = SceneFileReader::createTimeline(file);
    EXPECT_EQ(timeline->getDuration(), 60);
    // The tag lets the test look the action up later and see whether it is still on the node.
    timeline->setTag(1101);
    int ended = 0;
    timeline->setLastFrameCallFunc([&] { ++ended; });
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);

    EXPECT_EQ(star->getPosition(), Vec2(0, 0));  // frame 0 shows at once
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(btn->getScaleX(), 0);              // before its first key a track holds that key
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Half way between the keys at 0 and 30, so half of (300, 60).
    EXPECT_EQ(star->getPosition(), Vec2(150, 30));
    EXPECT_EQ(star->getOpacity(), 63);           // trunc(255 · 15 / 60)
    EXPECT_TRUE(star->isVisible());
    frames(30);
    EXPECT_EQ(star->getPosition(), Vec2(300, 60));  // after its last key a track holds it
    // Frame 45 lies half way between the button's keys at 30 and 60, so y is half of 4.
    EXPECT_FLOAT_EQ(btn->getScaleY(), 2);
    // This makes 59 frames. The timeline must still be playing, and the next single frame ends it.
    frames(14);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(timeline->isPlaying());
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_EQ(btn->getScaleX(), 2);
    EXPECT_EQ(root->getActionByTag(1101), nullptr);  // done, removed from the node
    // Further frames must not call back again once the timeline is done.
    frames(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(SceneFileTimeline, LoopingCallsBackEveryLoopAndIsNeverDone) {
    auto file = sceneFile("loop.csb", slideChildren(), kSlide);
    Node* root = SceneFileReader::createNode(file);
    scene->addChild(root);
    Timeline* timeline = SceneFileReader::createTimeline(file);
    timeline->setTag(1101);
    int ended = 0;
    timeline->setLastFrameCallFunc([&] { ++ended; });
    timeline->gotoFrameAndPlay(0, true);
    root->runAction(timeline);
    // Two loops of 60 and 15 frames more: the callback has come at 60 and 120, and the position is
    // that of frame 15 again.
    frames(135);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_EQ(root->getChildByName("group")->getChildByName("star")->getPosition(), Vec2(150, 30));
    EXPECT_EQ(root->getActionByTag(1101), timeline);

    // Pausing shows the requested frame and holds it: ten more frames change nothing, and the star
    // stands at its key of frame 30.
    timeline->gotoFrameAndPause(30);
    frames(10);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(root->getChildByName("group")->getChildByName("star")->getPosition(), Vec2(300, 60));
}

// A bad id or property drops the track, a bad value drops the key, and an unknown ease keeps its
// key and moves evenly. Of the three tracks one remains, with two of its three keys.
TEST_F(SceneFileTimeline, BadTracksAreSkippedAndTheRestPlays) {
    auto file = sceneFile("badtracks.csb", slideChildren(), R"({"duration":10,"tracks":[
        {"id":"ghost","property":"position","keys":[{"frame":0,"value":[1,1]}]},
        {"id":"star","property":"colour","keys":[{"frame":0,"value":1}]},
        {"id":"star","property":"rotation","keys":[{"frame":0,"value":"x"},{"frame":0,"value":0},
                                                    {"frame":10,"value":90,"ease":"wobble"}]}]})");
    Timeline* timeline = SceneFileReader::createTimeline(file);
    ASSERT_EQ(timeline->getTracks().size(), 1u);
    EXPECT_EQ(timeline->getTracks()[0].keys.size(), 2u);
    // Ids are checked when the timeline is created, before it is run on a tree.
    EXPECT_TRUE(logged("timeline.tracks[0]: no node has the id \"ghost\""));
    EXPECT_TRUE(logged("timeline.tracks[1].property"));
    EXPECT_TRUE(logged("timeline.tracks[2].keys[0].value"));
    // The indexes in the messages count entries in the file, so this key is keys[2] although it is
    // stored second after the skipped one.
    EXPECT_TRUE(logged("timeline.tracks[2].keys[2].ease"));
    Node* root = SceneFileReader::createNode(file);
    scene->addChild(root);
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);
    frames(5);
    // Frame 5 of 10 on the way from 0 to 90.
    EXPECT_FLOAT_EQ(root->getChildByName("group")->getChildByName("star")->getRotation(), 45);
}

TEST_F(SceneFileTimeline, PictureTrackSwitchesTheSpriteFileAtItsKey) {
    auto file = sceneFile("pic.csb", R"({"type":"Sprite","name":"btn","id":"btn","file":"a.png"})",
                          R"({"duration":20,"tracks":[{"id":"btn","property":"file",
                               "keys":[{"frame":0,"value":"a.png"},{"frame":10,"value":"b.png"}]}]})");
    Node* root = SceneFileReader::createNode(file);
    scene->addChild(root);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("btn"));
    ASSERT_NE(sprite, nullptr);
    // No such picture exists in the folder; the sprite keeps the name it was given, which is
    // enough to follow the track.
    EXPECT_EQ(sprite->getFileName(), "a.png");
    Timeline* timeline = SceneFileReader::createTimeline(file);
    timeline->gotoFrameAndPlay(0, false);
    root->runAction(timeline);
    // File names cannot be blended, so the old one must hold through frame 9 and change exactly on
    // frame 10.
    frames(9);
    EXPECT_EQ(sprite->getFileName(), "a.png");
    frames(1);
    EXPECT_EQ(sprite->getFileName(), "b.png");
}

TEST_F(SceneFileTimeline, FramesAndRatesOutOfRangeAreRefusedWhereTheyAreRead) {
    auto file = sceneFile("frames.csb", slideChildren(), R"({"duration":1000000000000,"frameRate":1e39,"tracks":[
        {"id":"star","property":"rotation","keys":[{"frame":-2147483648,"value":0},{"frame":0,"value":0},
            {"frame":5,"value":1e300},{"frame":2147483647,"value":90}]}]})");
    Timeline* timeline = SceneFileReader::createTimeline(file);
    // The refused duration leaves 0, which narrows the allowed key frames to 0..0. The key at
    // frame 5 is therefore refused for its frame, before its absurd value matters, and just the
    // second key is kept.
    EXPECT_EQ(timeline->getDuration(), 0);
    EXPECT_TRUE(logged("timeline.duration: expected a frame count in 0..216000"));
    EXPECT_TRUE(logged("timeline.frameRate"));
    EXPECT_TRUE(logged("keys[0].frame: expected a frame in 0..0, found -2147483648 (out of range); key skipped"));
    EXPECT_TRUE(logged("keys[2].frame"));
    EXPECT_TRUE(logged("keys[3].frame"));
    ASSERT_EQ(timeline->getTracks().size(), 1u);
    EXPECT_EQ(timeline->getTracks()[0].keys.size(), 1u);

    // A sane duration: the key value out of range is the one skipped.
    auto ok = sceneFile("value.csb", slideChildren(), R"({"duration":10,"tracks":[
        {"id":"star","property":"rotation","keys":[{"frame":0,"value":0},{"frame":5,"value":1e300}]}]})");
    // Cleared because the first timeline has already logged lines about keys.
    logs.clear();
    EXPECT_EQ(SceneFileReader::createTimeline(ok)->getTracks()[0].keys.size(), 1u);
    EXPECT_TRUE(logged("keys[1].value"));
    // Made in code, a timeline clamps what it is given.
    EXPECT_EQ(Timeline::create(2147483647, 1e30f)->getDuration(), Timeline::kMaxFrames);
}

}  // namespace
