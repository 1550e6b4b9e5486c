// The travel stop, played through the real game: the background of the scene file until a card
// is chosen, one background per card with its glitter, the travel look on the girl with her
// captured face, and the photo that shows neither the strip nor the camera button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/dressup/PhotoTestUtil.h"
#include "game/platform/PlatformTestUtil.h"
#include "painting/SaveFaceManager.h"
#include "platform/PrintScreenView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"
#include "travel/LvXingToolView.h"
#include "travel/LvXingView.h"

namespace {

using engine::Node;
namespace fs = std::filesystem;

// The tests open the stop by a scene change, tap its cards and camera button, and read the result
// from the scene, the sounds, the log or the pixels of a photo. Cards and backgrounds are matched
// by tag: the card with tag 3 shows the background with tag 3. The travel look and the captured
// face live in the DataManager and are set before the stop is opened, since it dresses the girl as
// it is built. Opening the stop again gives a new view, so the pointer has to be fetched anew.
LvXingView* currentStop() { return dynamic_cast<LvXingView*>(MainLayer::getInstance()->getUINode()); }

LvXingView* openStop(GameHarness& game) {
    ScreenManager::getInstance()->changeScene(SCENE_LVXING, false);
    game.wait(0.5);
    return currentStop();
}

// The tags of the backgrounds that show, in file order.
std::vector<int> shownBackgrounds(LvXingView* stop) {
    // Comparing the whole list with a single tag checks that this background shows and that no
    // other one does.
    std::vector<int> tags;
    for (Node* background : stop->getUIBgNode()->getChildren())
        if (background->isVisible()) tags.push_back(background->getTag());
    return tags;
}

Node* card(LvXingView* stop, int tag) {
    // The tag is looked up at each call, so a card that has been given another tag is found under
    // the new one only.
    Node* group = stop->getToolView()->getToolNode()->getChildByName("tool1");
    return group ? group->getChildByTag(tag) : nullptr;
}

void tapAt(GameHarness& game, const Node* node) {
    // A card that is not found fails here instead of crashing in the lookup of its position.
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

std::string pictureOf(LvXingView* stop, const char* part) {
    auto* sprite = dynamic_cast<engine::Sprite*>(stop->getUINode()->getChildByName("nv")->getChildByName(part));
    // The text names the part, so a failed comparison tells which sprite was missing.
    return sprite ? sprite->getFileName() : std::string("(no sprite ") + part + ")";
}

TEST(LvXingView, TheFilesBackgroundShowsUntilACardChoosesAnother) {
    GameHarness game;
    LvXingView* stop = openStop(game);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(shownBackgrounds(stop), std::vector<int>{1});
    game.wait(3);
    EXPECT_EQ(shownBackgrounds(stop), std::vector<int>{1}) << "nothing changes it by itself";

    // The order starts with a card other than 1, so that the first tap has to change something,
    // and ends by going back to the background of the file.
    for (int tag : {3, 4, 2, 1}) {
        const std::size_t glitter = platformtest::effectTimes(game, "huanzhuang.mp3").size();
        tapAt(game, card(stop, tag));
        EXPECT_EQ(shownBackgrounds(stop), std::vector<int>{tag});
        EXPECT_EQ(platformtest::effectTimes(game, "huanzhuang.mp3").size(), glitter + 1) << "the big glitter, " << tag;
        game.wait(0.25);
        EXPECT_NE(card(stop, tag)->getRotation(), 0) << "the chosen card wobbles";
        for (int other = 1; other <= 4; ++other) {
            if (other == tag) continue;
            // From the second round on, this includes the card chosen before, whose wobble must
            // have ended with its angle back at 0.
            EXPECT_EQ(card(stop, other)->getRotation(), 0) << other;
        }
    }
}

TEST(LvXingView, ACardWithoutItsBackgroundKeepsTheOneShowing) {
    GameHarness game;
    std::vector<std::string> travelLines;
    // setSink hands back the sink it replaces. The new one keeps only the lines tagged "travel",
    // so other logging cannot upset the count below.
    engine::Log::Sink old = engine::Log::setSink([&](const std::string& tag, const std::string& message) {
        if (tag == "travel") travelLines.push_back(message);
    });
    LvXingView* stop = openStop(game);
    ASSERT_NE(stop, nullptr);
    tapAt(game, card(stop, 2));
    // The backgrounds are tagged 1 to 4, so a card with tag 9 has none to show.
    card(stop, 3)->setTag(9);
    tapAt(game, card(stop, 9));
    // The old sink goes back before the checks, as the lambda refers to a local vector that is
    // gone when the test returns.
    engine::Log::setSink(old);
    EXPECT_EQ(shownBackgrounds(stop), std::vector<int>{2});
    // One line in all: the tap on card 2 logged nothing, and the tap on card 9 logged its tag.
    ASSERT_EQ(travelLines.size(), 1u);
    EXPECT_NE(travelLines[0].find("9"), std::string::npos);
}

TEST(LvXingView, TheGirlWearsTheTravelLookAndHerTravelFace) {
    GameHarness game;
    DataManager* data = DataManager::getInstance();
    // Each part gets a different number, so a mix-up between two parts would show in the file
    // names.
    data->setZhuangBanTouFa_LvXing(4);
    data->setZhuangBanLianYiQun_LvXing(3);
    data->setZhuangBanYanJing_LvXing(2);
    data->setZhuangBanXieZi_LvXing(5);
    data->setZhuangBanShouZhuo_LvXing(6);
    LvXingView* stop = openStop(game);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(pictureOf(stop, "toufa"), "r_5/huanzhuang/ren/r_toufaqian_4.png");
    EXPECT_EQ(pictureOf(stop, "lianyiqun"), "r_5/huanzhuang/ren/r_qunziqian_3.png");
    EXPECT_TRUE(stop->getUINode()->getChildByName("nv")->getChildByName("lianyiqun")->isVisible());
    EXPECT_EQ(pictureOf(stop, "yanjing"), "r_5/huanzhuang/ren/r_yanjing_2.png");
    EXPECT_EQ(pictureOf(stop, "xiezi"), "r_5/huanzhuang/ren/r_xie_5.png");
    EXPECT_EQ(pictureOf(stop, "shuozhou"), "r_5/huanzhuang/ren/r_shouzhuo_6.png");
    // Putting on the stored look must stay silent, whereas a tap on a card plays this sound.
    EXPECT_TRUE(platformtest::effectTimes(game, "huanzhuang").empty()) << "dressed without sparkles";

    // A travel face captured before: the next visit shows it in place of the face parts.
    SaveFaceManager::getInstance()->onSaveFace_LvXing(stop);
    ASSERT_NE(data->getSaveFace_LvXing(), nullptr);
    // The face is put on when the stop is built, so it takes a new visit to see it.
    stop = openStop(game);
    Node* face = stop->getUINode()->getChildByName("nv")->getChildByName("face");
    ASSERT_EQ(face->getChildren().size(), 1u);
    // The pointers are compared: the girl wears the stored node itself and not a copy of it.
    EXPECT_EQ(face->getChildren()[0], data->getSaveFace_LvXing());
}

TEST(LvXingView, ThePhotoShowsNeitherTheStripNorTheCameraButton) {
    const fs::path dir = fs::temp_directory_path() / "mv-lvxing-photo";
    // A photo left by an earlier run could otherwise be read as if this run had written it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "photo.png").string();
    GameHarness::Options options;
    options.platform = {{"savePrintScreen", nullptr}, {"getSDPictures", file}};
    GameHarness game(options);
    LvXingView* stop = openStop(game);
    ASSERT_NE(stop, nullptr);
    tapAt(game, card(stop, 3));
    game.wait(3);  // the glitter has faded
    // The wobble would turn the card between one picture and the next, so it is stopped and set
    // straight before the pictures are compared.
    card(stop, 3)->stopAllActions();
    card(stop, 3)->setRotation(0);

    Node* camera = stop->getUINode()->getChildByName("paizhao");
    const struct {
        const char* what;
        engine::Vec2 at;
    } spots[] = {{"camera button", game.session().windowCentreOf(camera)},
                 {"a card", game.session().windowCentreOf(card(stop, 2))},
                 {"the strip's rail", game.session().windowCentreOf(stop->getToolView()->getUINode()->getChildByName("bg"))}};
    // Two reference pictures are taken of the same moment, one with the controls and one without.
    // The controls are then shown again, so the photo has to leave them out by itself.
    engine::RefPtr<engine::Image> onScreen = game.session().renderFrame();
    stop->getToolView()->setVisible(false);
    camera->setVisible(false);
    engine::RefPtr<engine::Image> bare = game.session().renderFrame();
    stop->getToolView()->setVisible(true);
    camera->setVisible(true);

    tapAt(game, camera);
    // The controls may be gone only while the picture is taken; right after the tap they are back.
    EXPECT_TRUE(camera->isVisible());
    EXPECT_TRUE(stop->getToolView()->isVisible());
    PrintScreenView* photoView = phototest::photoView();
    ASSERT_NE(photoView, nullptr);
    game.wait(1);
    tapAt(game, photoView->getUINode()->findDescendantByName("photo"));
    game.wait(0.5);
    engine::RefPtr<engine::Image> photo = engine::Image::create();
    ASSERT_TRUE(photo->initWithImageFile(file)) << "the photo was written through the platform";
    EXPECT_EQ(game.platform().callCount("savePrintScreen"), 1);
    for (const auto& spot : spots) {
        // At each spot the photo must be close to the bare picture and far from the one with
        // controls. The second check also fails if a spot was badly chosen and looks the same in
        // both.
        EXPECT_LE(phototest::pixelDistance(photo.get(), bare.get(), spot.at), 8) << spot.what;
        EXPECT_GE(phototest::pixelDistance(photo.get(), onScreen.get(), spot.at), 40) << spot.what;
    }
    fs::remove_all(dir);
}

}  // namespace
