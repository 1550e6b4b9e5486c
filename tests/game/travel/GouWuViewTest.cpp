// The shop, played through the real game: the shopkeeper's intro, buying with the coins of a new
// player, the sold-out stamps of a visit, and the shortcut form opened from the travel dress-up
// screen with its way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/LanguageManager.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "state/UserManager.h"
#include "engine/ui/MenuItemImage.h"
#include "support/GameHarness.h"
#include "travel/GouMaiBuGouView.h"
#include "travel/GouMaiManager.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu1View.h"
#include "travel/GouWu2ToolView.h"
#include "travel/GouWu2View.h"
#include "travel/GouWuView.h"

namespace {

using platformtest::effectTimes;
using platformtest::switchesTo;

// The platform's getLanguage call answers "2" in these tests, the same number the last test uses
// for its second case, so every text and picture is checked in one known language.
GameHarness::Options english() {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    return options;
}

// A null parent gives null instead of a crash, so lookups can be chained: shop() is simply null
// while another screen is up or the intro is still playing.
template <typename T>
T* childOf(engine::Node* parent) {
    return parent ? parent->getChildOfType<T>() : nullptr;
}

// These helpers look the node up afresh on each call and keep no pointer, because the intro is
// removed, the shop is added and whole screens are replaced in the middle of a test. The cast
// gives null when the main layer shows some other screen.
GouWuView* screen() { return dynamic_cast<GouWuView*>(MainLayer::getInstance()->getUINode()); }
GouWu1View* intro() { return childOf<GouWu1View>(screen()); }
GouWu2View* shop() { return childOf<GouWu2View>(screen()); }
// Popups hang on the UI layer and not on the shop screen, so screen() cannot be used to find them.
template <typename T>
T* popup() { return childOf<T>(UiLayer::getInstance()); }

// Switches to the shop (from wherever the game is) and lets the loading curtain clear.
void openShop(GameHarness& game, bool shortcut) {
    // The flag goes in before the switch, because it decides whether the new screen starts with
    // the intro (false) or directly with the shop (true).
    DataManager::getInstance()->setIsKuaiJieGouWu(shortcut);
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
    game.wait(3);
}

// A failed ASSERT here leaves only this helper, and the calling test carries on. Tests that go on
// to use the node therefore assert on it themselves.
void tapOn(GameHarness& game, const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// The two lines of the shopkeeper, then the shop behind the curtain.
void passIntro(GameHarness& game) {
    // The bubble is full size 1.8 s after the screen is built. openShop has used about 1.7 s of
    // that, so 2 s more is ample. The later waits cover the change to the second line (done by
    // 0.65 s) and the swap to the shop, which falls between 0.95 s and 1.05 s after the last tap.
    game.wait(2);
    tapOn(game, intro()->getUINode()->findDescendantByName("duihua"));
    game.wait(0.7);
    tapOn(game, intro()->getUINode()->findDescendantByName("duihua"));
    game.wait(1.1);
}

// Needs an open shop, since shop() is used without a null check.
engine::Node* display() { return shop()->getUINode()->findDescendantByName("kuang"); }
// A piece is found in two steps: the group named after its category, then the child whose tag is
// the piece's index. An unknown category or index gives null.
engine::Node* item(const std::string& type, int index) {
    engine::Node* group = display()->getChildByName(type);
    return group ? group->getChildByTag(index) : nullptr;
}
// Relies on child order: the price tag must be the first child of a piece, and the number the
// first child of the tag. Marks added later are found by name instead, so they must not be put in
// front.
engine::Node* tagHolder(engine::Node* piece) { return piece->getChildren().front(); }
engine::Node* priceLabel(engine::Node* piece) { return tagHolder(piece)->getChildren().front(); }

bool ownedMarkShown(engine::Node* piece) {
    // The mark has to exist, be visible and carry the right picture. The dynamic_cast comes first
    // in the chain, so the static_cast after it only runs on a real sprite.
    engine::Node* mark = piece->getChildByName(GouWu2View::kOwnedMark);
    return mark && mark->isVisible() && dynamic_cast<engine::Sprite*>(mark) &&
           static_cast<engine::Sprite*>(mark)->getFileName() == "r_4/r_yiyou.png";
}

engine::Node* categoryButton(const std::string& type) {
    GouWu2ToolView* strip = childOf<GouWu2ToolView>(shop());
    return strip ? strip->getToolNode()->findDescendantByName(type) : nullptr;
}

void chooseCategory(GameHarness& game, const std::string& type) {
    tapOn(game, categoryButton(type));
    // Outlasts the 0.5 s slide of the display, so positions read or tapped afterwards are final.
    game.wait(0.6);
}

// Taps the piece (its category shown first) and, when a popup opens, the popup's button.
void tapPiece(GameHarness& game, const GOUMAI_TYPE& piece) {
    // Only the chosen category's group is visible, so a piece must have its shelf brought up
    // before it can be touched.
    chooseCategory(game, piece.type);
    tapOn(game, item(piece.type, piece.index));
    game.wait(0.6);
}
void answer(GameHarness& game, const char* button) {
    // The purchase popup is looked for first, then the not-enough-coins one. Two calls of
    // answer(game, "queding") in a row can thus confirm a purchase and then close the refusal that
    // replaced it.
    BaseView* open = popup<GouMaiView>();
    if (!open) open = popup<GouMaiBuGouView>();
    ASSERT_NE(open, nullptr);
    tapOn(game, open->getUINode()->findDescendantByName(button));
    game.wait(0.6);
}

// The placeholder keeps a missing label from passing as an empty text.
std::string infoText() {
    auto* info = dynamic_cast<engine::Label*>(intro()->getUINode()->findDescendantByName("info"));
    return info ? info->getString() : "(none)";
}

std::string text(const char* id) { return LanguageManager::getInstance()->getInfo(id, "info"); }

TEST(GouWuView, TheShopkeeperSaysHerTwoLinesThenTheShopOpensBehindTheCurtain) {
    GameHarness game(english());
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
    game.wait(1.3);  // the screen is built; the curtain clears at 3 s
    ASSERT_NE(intro(), nullptr);
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());
    engine::Node* duihua = intro()->getUINode()->findDescendantByName("duihua");
    EXPECT_FALSE(duihua->isVisible());
    // The first line comes 1.5 s after the screen and grows for 0.3 s.
    game.wait(1.5 + 0.25);
    ASSERT_TRUE(duihua->isVisible());
    // The opacity doubles as a lock: at 254 the bubble ignores taps, at 255 it takes them. This
    // moment is 1.75 s after the screen, inside the growth from 1.5 s to 1.8 s.
    EXPECT_EQ(duihua->getOpacity(), 254) << "not tappable while it grows";
    tapOn(game, duihua);
    // The tap above came too early, so the intro must still be on its first line.
    EXPECT_FALSE(intro()->getSecondBubble());
    game.wait(0.1);
    EXPECT_EQ(duihua->getOpacity(), 255);
    // Without this check a missing text could make the comparison below pass with two empty
    // strings.
    EXPECT_FALSE(text("duihua4_1").empty());
    EXPECT_EQ(infoText(), text("duihua4_1"));

    tapOn(game, duihua);
    EXPECT_EQ(effectTimes(game, "doudou.mp3").size(), 1u);
    EXPECT_EQ(duihua->getOpacity(), 254);
    game.wait(0.65);
    // The number between the two halves of the line is the coin balance of a new player.
    EXPECT_EQ(infoText(), text("duihua4_2") + "1000" + text("duihua4_3"));
    EXPECT_EQ(duihua->getOpacity(), 255);

    tapOn(game, duihua);
    // The two waits bracket the swap: at 0.95 s the intro is still there, at 1.05 s it is gone and
    // the shop stands in its place.
    game.wait(0.95);
    EXPECT_NE(intro(), nullptr) << "the intro stays until the curtain is black";
    game.wait(0.1);
    EXPECT_EQ(intro(), nullptr);
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
    EXPECT_FALSE(display()->isVisible()) << "the display waits for a category";
}

TEST(GouWuView, ANewPlayerBuysThreePiecesOf299AndIsRefusedTheFourth) {
    GameHarness game(english());
    openShop(game, false);
    passIntro(game);
    ASSERT_NE(shop(), nullptr);
    std::vector<GOUMAI_TYPE> dear, other;
    for (const GOUMAI_TYPE& piece : GouMaiManager::getInstance()->getItems()) {
        // The steps below need pieces that open a purchase popup, so those that canBuy refuses are
        // left out.
        if (!GouMaiManager::canBuy(piece)) continue;
        (piece.price == 299 ? dear : other).push_back(piece);
    }
    // Three pieces cost 3 * 299 = 897, which leaves 1000 - 897 = 103 coins, too few for a fourth.
    ASSERT_GE(dear.size(), 3u);

    // The popup shows what is being bought, with the shelf's picture, and its price.
    tapPiece(game, dear[0]);
    ASSERT_NE(popup<GouMaiView>(), nullptr);
    engine::Node* card = popup<GouMaiView>()->getUINode()->getChildByName("bg");
    ASSERT_NE(card, nullptr);
    auto* shown = dynamic_cast<engine::Sprite*>(card->getChildByName(GouMaiView::kPieceName));
    ASSERT_NE(shown, nullptr);
    // Compared with the sprite on the shelf instead of a fixed file name, so the check holds for
    // whichever piece comes first in the list.
    EXPECT_EQ(shown->getFileName(), dynamic_cast<engine::Sprite*>(item(dear[0].type, dear[0].index))->getFileName());
    engine::Node* price = card->getChildByName(GouMaiView::kPriceTagName);
    ASSERT_NE(price, nullptr);
    ASSERT_FALSE(price->getChildren().empty());
    EXPECT_EQ(dynamic_cast<engine::NumberLabel*>(price->getChildren().front())->getString(), "299");
    // Backing out buys nothing.
    answer(game, "fanhui");
    EXPECT_EQ(popup<GouMaiView>(), nullptr);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
    EXPECT_FALSE(GouMaiManager::getInstance()->getGouMai(dear[0].type, dear[0].index).bought);

    // Starts again with the piece that was backed out of, which also shows that cancelling leaves
    // it for sale.
    for (int i = 0; i < 3; ++i) {
        tapPiece(game, dear[i]);
        answer(game, "queding");
        EXPECT_TRUE(GouMaiManager::getInstance()->getGouMai(dear[i].type, dear[i].index).bought) << i;
        EXPECT_FALSE(tagHolder(item(dear[i].type, dear[i].index))->isVisible()) << "a bought piece has no price tag";
        EXPECT_TRUE(ownedMarkShown(item(dear[i].type, dear[i].index))) << "but its owned mark";
    }
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 103);

    // The fourth: the not-enough-coins popup instead, nothing bought, nothing spent.
    const GOUMAI_TYPE fourth = dear.size() > 3 ? dear[3] : other.back();
    ASSERT_GT(fourth.price, 103);
    tapPiece(game, fourth);
    // Confirming without enough coins closes the purchase popup and opens the refusal in its
    // place.
    answer(game, "queding");
    EXPECT_EQ(popup<GouMaiView>(), nullptr);
    ASSERT_NE(popup<GouMaiBuGouView>(), nullptr);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 103);
    EXPECT_FALSE(GouMaiManager::getInstance()->getGouMai(fourth.type, fourth.index).bought);
    answer(game, "queding");
    EXPECT_EQ(popup<GouMaiBuGouView>(), nullptr);
    // A bought piece opens no popup any more.
    tapPiece(game, dear[0]);
    EXPECT_EQ(popup<GouMaiView>(), nullptr);

    // Coins and purchases must survive a restart. The nodes are looked up again through item(), as
    // the shop is built anew.
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 103);
    openShop(game, true);
    ASSERT_NE(shop(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(GouMaiManager::getInstance()->getGouMai(dear[i].type, dear[i].index).bought) << i;
        EXPECT_FALSE(tagHolder(item(dear[i].type, dear[i].index))->isVisible()) << i;
        EXPECT_TRUE(ownedMarkShown(item(dear[i].type, dear[i].index))) << i;
    }
    EXPECT_TRUE(tagHolder(item(fourth.type, fourth.index))->isVisible());
    EXPECT_FALSE(ownedMarkShown(item(fourth.type, fourth.index)));
}

TEST(GouWuView, APieceSoldOutAtOneVisitCannotBeBoughtForTheRestOfTheRun) {
    GameHarness game(english());
    openShop(game, true);
    ASSERT_NE(shop(), nullptr);
    // Holds copies, so the list still names the same pieces on the second visit, whatever has
    // become of their stamps by then.
    std::vector<GOUMAI_TYPE> soldOut;
    for (const GOUMAI_TYPE& piece : GouMaiManager::getInstance()->getItems())
        if (piece.soldOut) soldOut.push_back(piece);
    ASSERT_EQ(soldOut.size(), 7u);
    for (const GOUMAI_TYPE& piece : soldOut) {
        engine::Node* holder = tagHolder(item(piece.type, piece.index));
        // The tag itself stays; only its number is hidden, and the stamp takes the number's place.
        EXPECT_TRUE(holder->isVisible());
        EXPECT_FALSE(priceLabel(item(piece.type, piece.index))->isVisible());
        auto* stamp = dynamic_cast<engine::Sprite*>(holder->getChildByName(GouWu2View::kSoldOutLabel));
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->getFileName(), "r_4/r_biaoqian__2.png");
        EXPECT_EQ(stamp->getPosition().x, priceLabel(item(piece.type, piece.index))->getPosition().x);
        // The stamp stays inside the tag, right of its coin, so it reaches no edge of the cubby.
        const engine::Size tag = holder->getContentSize();
        // Content size leaves out scaling, so it is multiplied by the scale before halving. On a
        // tag 100 wide, the stamp's left edge may lie no further left than 35.
        const float halfW = stamp->getContentSize().width * stamp->getScaleX() / 2;
        const float halfH = stamp->getContentSize().height * stamp->getScaleY() / 2;
        EXPECT_GE(stamp->getPosition().x - halfW, tag.width * 0.35f);
        EXPECT_LE(stamp->getPosition().x + halfW, tag.width);
        EXPECT_GE(stamp->getPosition().y - halfH, 0.0f);
        EXPECT_LE(stamp->getPosition().y + halfH, tag.height);
    }
    tapPiece(game, soldOut[0]);
    EXPECT_EQ(popup<GouMaiView>(), nullptr);

    // The next visit: the price shows again, but the piece still cannot be bought.
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    game.wait(3);
    openShop(game, true);
    engine::Node* again = item(soldOut[0].type, soldOut[0].index);
    EXPECT_TRUE(priceLabel(again)->isVisible());
    EXPECT_EQ(tagHolder(again)->getChildByName(GouWu2View::kSoldOutLabel), nullptr);
    EXPECT_EQ(dynamic_cast<engine::NumberLabel*>(priceLabel(again))->getString(), std::to_string(soldOut[0].price));
    // The tag looks like that of a piece for sale, yet the tap must open nothing: the refusal
    // outlasts the stamp.
    tapPiece(game, soldOut[0]);
    EXPECT_EQ(popup<GouMaiView>(), nullptr);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
}

TEST(GouWuView, TheShortcutSkipsTheIntroAndOffersTheWayBackAfterTheFirstCategory) {
    GameHarness game(english());
    openShop(game, true);
    EXPECT_EQ(intro(), nullptr);
    ASSERT_NE(shop(), nullptr);
    engine::Node* zhuangban = shop()->getUINode()->findDescendantByName("zhuangban");
    EXPECT_FALSE(zhuangban->isVisible());
    EXPECT_FALSE(display()->isVisible());
    // Both resting places are read while the nodes are still hidden, before the slide moves them,
    // to compare with where they come to rest.
    const engine::Vec2 home = zhuangban->getPosition();
    const engine::Vec2 displayHome = display()->getPosition();

    chooseCategory(game, "xiezi");
    EXPECT_EQ(effectTimes(game, "daojuchuxian.mp3").size(), 1u);
    EXPECT_TRUE(zhuangban->isVisible());
    EXPECT_EQ(zhuangban->getPosition().x, home.x) << "slid back from -680 in 0.5 s";
    EXPECT_EQ(display()->getPosition().x, displayHome.x);
    for (engine::Node* group : display()->getChildren()) EXPECT_EQ(group->isVisible(), group->getName() == "xiezi");
    // Earlier taps have already made this sound, so the check counts one more than before instead
    // of a fixed total.
    const std::size_t clicks = effectTimes(game, "click_btn.mp3").size();
    chooseCategory(game, "yanjing");
    EXPECT_EQ(effectTimes(game, "click_btn.mp3").size(), clicks + 1);
    EXPECT_EQ(effectTimes(game, "daojuchuxian.mp3").size(), 1u) << "the display slides in once a visit";
    for (engine::Node* group : display()->getChildren()) EXPECT_EQ(group->isVisible(), group->getName() == "yanjing");
    // Only the button of the category shown wobbles.
    EXPECT_EQ(categoryButton("xiezi")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(categoryButton("xiezi")->getRotation(), 0);
    EXPECT_EQ(categoryButton("yanjing")->getNumberOfRunningActions(), 1u);
    EXPECT_NE(categoryButton("yanjing")->getRotation(), 0);

    tapOn(game, zhuangban);
    // The switch is recorded at once, while the flag is read only after the 3 s in which the
    // change of screen completes.
    EXPECT_EQ(switchesTo(game, SCENE_LVXINGZHUANGBAN).size(), 1u);
    game.wait(3);
    EXPECT_FALSE(DataManager::getInstance()->getIsKuaiJieGouWu()) << "leaving the shop ends the shortcut";
}

TEST(GouWuView, TheEmptyShopPointsAtTheFirstCategoryAfterAPauseUntilOneIsChosen) {
    GameHarness game(english());
    openShop(game, true);
    ASSERT_NE(shop(), nullptr);
    // Gives null both when the holder is absent and when it is there without a hand in it.
    auto hand = [] {
        engine::Node* holder = EffectLayer::getInstance()->getChildByName("wait_head");
        return holder && holder->getChildrenCount() ? holder->getChildren()[0] : nullptr;
    };
    // The shop was built 1.7 s ago, behind the curtain.
    game.wait(1.2);
    EXPECT_EQ(hand(), nullptr) << "not before the pause is over";
    game.wait(0.2);
    engine::Node* pointer = hand();
    ASSERT_NE(pointer, nullptr) << "3 s after the shop opened";
    engine::Node* first = categoryButton("lianyiqun");
    // The hand and the button live under different parents. The tip goes to world space and then
    // into the space of the button's parent, which is the one its bounding box is measured in.
    const engine::Vec2 tip = pointer->getParent()->convertToWorldSpace(pointer->getPosition());
    EXPECT_TRUE(first->getBoundingBox().containsPoint(first->getParent()->convertToNodeSpace(tip)));

    // Another category will do: the shelves show and the hand goes for the rest of the visit.
    chooseCategory(game, "xiezi");
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("wait_head"), nullptr);
    // Longer than the 3 s pause, so a hand that merely started waiting again would be back by now.
    game.wait(4);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("wait_head"), nullptr);
}

TEST(GouWuView, FromTheMapTheWayBackNeverShows) {
    GameHarness game(english());
    openShop(game, false);
    passIntro(game);
    engine::Node* zhuangban = shop()->getUINode()->findDescendantByName("zhuangban");
    chooseCategory(game, "lianyiqun");
    EXPECT_TRUE(display()->isVisible());
    EXPECT_FALSE(zhuangban->isVisible());
    // The tap lands where the hidden button stands, so this checks that invisible also means
    // untouchable.
    tapOn(game, zhuangban);
    EXPECT_TRUE(switchesTo(game, SCENE_LVXINGZHUANGBAN).empty());
}

TEST(GouWuView, InLanguageOneThePopupsShowTheirOwnPictures) {
    GameHarness game(english());
    struct Case { int language; const char* confirm; const char* notEnough; };
    const Case cases[] = {{1, "r_ui/ying/r_queren_1.png", "r_ui/ying/r_info_1.png"},
                          {2, "r_4/goumai_biaoti.png", "r_4/bugou_biaoti.png"}};
    // Follows first children: the card is the first child of the popup's root, and the picture
    // that depends on the language is the first child of the card.
    const auto picture = [](BaseView* view) {
        engine::Node* card = view->getUINode()->getChildren().front();
        return dynamic_cast<engine::Sprite*>(card->getChildren().front())->getFileName();
    };
    for (const Case& c : cases) {
        // The language is set before the popups are created, and fresh ones are made for each
        // case, so neither shows a picture chosen for the previous language.
        LanguageManager::getInstance()->setCurrentLanguage(c.language);
        EXPECT_EQ(picture(GouMaiView::create()), c.confirm) << c.language;
        EXPECT_EQ(picture(GouMaiBuGouView::create()), c.notEnough) << c.language;
    }
}

}  // namespace
