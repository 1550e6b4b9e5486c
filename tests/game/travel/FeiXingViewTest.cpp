// The flight screen played through the real game: the mood countdown and the hearts a passenger
// keeps, seating while the finger moves, the stars, the belts and the 2 s after the last one, the
// take-off, and the five lost items with their owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/travel/FeiXingTestUtil.h"
#include "platform/StepEndView.h"

namespace {

using namespace flighttest;

// The names keep the order the harness returns the sounds in, so the tests read the latest effect
// with back(). A record without a "file" entry gives an empty string. back() needs at least one
// effect, so it is called after an event that has just played one.
std::vector<std::string> effects(GameHarness& game) {
    std::vector<std::string> files;
    for (const auto& sound : game.sounds("effect")) files.push_back(sound.value("file", ""));
    return files;
}

// The tags run from 1 to 8, which leaves 2, 5, 6 and 8 for the "_nv" voice. The same split is
// applied to the tags of the lost items' owners.
bool isMan(int tag) { return tag == 1 || tag == 3 || tag == 4 || tag == 7; }

// The voice a sound of the passenger `tag` must have: "_nan" for men and boys, "_nv" otherwise.
std::string voiceOf(int tag) { return isMan(tag) ? "_nan" : "_nv"; }

// Plays from the start to the lost items, every stage done quickly, and waits for the first owner.
void playToLostItems(GameHarness& game) {
    // The helpers must run in this order, since each waits for the state the one before it leaves
    // behind. An ASSERT that fails inside a helper ends that helper alone, and the calls after it
    // still run.
    reachFlight(game);
    tapLineAway(game);
    boardEveryone(game);
    tapResultAway(game);
    tapLineAway(game);
    for (int tag : openBeltSeats()) buckle(game, tag);
    ASSERT_TRUE(waitForStep(game, FEIXING_TALK3, 6));
    // The first round is the meal, the second the rest stage. serveEveryWish reads the current
    // step when it is called, so the same three calls serve both: line away, wishes served, result
    // card away.
    for (int i = 0; i < 2; ++i) {
        tapLineAway(game);
        serveEveryWish(game);
        tapResultAway(game);
    }
    tapLineAway(game);
    ASSERT_TRUE(waitForStep(game, FEIXING_TALK6, 7));
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_LOST_ITEMS);
}

// One flight runs all the cases: seven passengers take the table's rows in turn and the eighth is
// left for the long drag at the end. Under 5 s of countdown keeps 3 hearts, under 10 s keeps 2,
// under 15 s keeps 1, and running out keeps none.
TEST(FeiXingView, HeartsKeptDependOnTheTimeTheMoodBubbleWasUpNotOnDragging) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    tapLineAway(game);

    // Seated after this many seconds of countdown; a negative time: never picked up.
    struct Case {
        double seconds;
        int hearts;
    };
    // 4.9, 9.9 and 14.9 lie just under the limits on purpose. The drag reaches the seat about 7
    // frames (0.12 s) after the touch begins, so if dragging counted, 4.9 s would become 5.02 s
    // and lose a heart.
    const Case cases[] = {{2, 3}, {7, 2}, {12, 1}, {-1, 0}, {4.9, 3}, {9.9, 2}, {14.9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seated after " + std::to_string(c.seconds) + " s");
        engine::Node* passenger = waitForPassenger(game);
        ASSERT_NE(passenger, nullptr);
        const std::size_t before = view->getMoodScores().size();
        // 14.99 s leaves the countdown just short of its end, and two more frames (0.03 s) carry
        // it past 15 s, which pins the moment to within a few frames.
        if (c.seconds < 0) {
            game.wait(14.99);
            EXPECT_EQ(view->getMoodScores().size(), before) << "still waiting just before 15 s";
            game.frames(2);
            ASSERT_EQ(view->getMoodScores().size(), before + 1);
            EXPECT_EQ(passenger->getOpacity(), 0);
            EXPECT_TRUE(view->getSeat(passenger->getTag())->getChildByName("ren")->isVisible());
            EXPECT_EQ(effects(game).back(), "r_3/shiwang" + voiceOf(passenger->getTag()) + ".mp3");
            // Running out of time brings the next passenger without the half second that follows a
            // release after a seating.
            EXPECT_NE(view->getCurrentPassenger(), passenger) << "the next passenger comes at once";
        } else {
            game.wait(c.seconds);
            drag(game, passenger, view->getSeat(passenger->getTag()));
            ASSERT_EQ(view->getMoodScores().size(), before + 1);
        }
        EXPECT_EQ(view->getMoodScores().back(), c.hearts);
        game.wait(0.5);
    }

    // A passenger carried around for 8 s and let go elsewhere keeps its countdown where it stood.
    engine::Node* passenger = waitForPassenger(game);
    game.wait(4);
    // The coin display is no seat, so nothing is scored there, and with release false the touch
    // stays down through the 8 s wait.
    drag(game, passenger, view->getUIChild("jinbi"), 6, false);
    game.wait(8);
    const engine::Vec2 there = game.session().windowCentreOf(view->getUIChild("jinbi"));
    game.up(there.x, there.y);
    game.wait(0.5);  // it flies back
    // The seven scores are those of the table, so the long carry has added none.
    EXPECT_EQ(view->getMoodScores().size(), 7u);
    // With the 4 s from before the drag this makes about 6 s, hence 2 hearts. Had the 8 s in the
    // air counted, the total would be over 14 s and give 1 heart; had the countdown started afresh
    // on the return, 2 s would give 3.
    game.wait(2);
    drag(game, passenger, view->getSeat(passenger->getTag()));
    EXPECT_EQ(view->getMoodScores().back(), 2) << "6 s of countdown";
}

TEST(FeiXingView, APassengerSitsDownWhileTheFingerIsOverItsOwnSeat) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    tapLineAway(game);
    engine::Node* passenger = waitForPassenger(game);
    const int tag = passenger->getTag();
    // The next seat, wrapping round: tag 3 gives seat 4 and tag 8 gives seat 1, so it differs from
    // the passenger's own seat for every tag from 1 to 8.
    engine::Node* wrong = view->getSeat(tag % 8 + 1);

    // The finger is kept down, so the move below continues the same touch from the wrong seat to
    // the right one.
    drag(game, passenger, wrong, 6, false);
    EXPECT_TRUE(view->getMoodScores().empty()) << "another passenger's seat";
    const engine::Vec2 seat = game.session().windowCentreOf(view->getSeat(tag));
    game.move(seat.x, seat.y);
    game.frames(1);
    ASSERT_EQ(view->getMoodScores().size(), 1u) << "seated before the finger lifts";
    EXPECT_EQ(passenger->getOpacity(), 0);
    EXPECT_FALSE(view->getUIChild("guke_xin")->isVisible());
    EXPECT_TRUE(view->getSeat(tag)->getChildByName("ren")->isVisible());
    const std::string thanks = effects(game).back();
    // There are two thank-you recordings for each voice, and either is accepted.
    EXPECT_TRUE(thanks == "r_3/xiexie" + voiceOf(tag) + "1.mp3" || thanks == "r_3/xiexie" + voiceOf(tag) + "2.mp3")
        << thanks;

    game.up(seat.x, seat.y);
    // 0.45 s and then 0.1 s more put the two checks on either side of the half second after the
    // release.
    game.wait(0.45);
    EXPECT_EQ(view->getCurrentPassenger(), passenger);
    game.wait(0.1);
    EXPECT_NE(view->getCurrentPassenger(), passenger) << "the next one 0.5 s after the release";
}

// Released over another passenger's seat, the passenger goes back to the door solid and in front
// of every seat, never as a see-through figure crossing them; the waiting passenger is shown again.
TEST(FeiXingView, APassengerLetGoOverTheWrongSeatGoesBackSolidInFrontOfTheSeats) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    tapLineAway(game);
    engine::Node* passenger = waitForPassenger(game);
    drag(game, passenger, view->getSeat(passenger->getTag() % 8 + 1), 6);
    engine::Sprite* copy = view->getDropingView();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getParent(), EffectLayer::getInstance()) << "drawn above the screen, seats and all";
    // The loop asks the view for the copy before each look at it, because the local pointer must
    // not be used once the flight back has ended and the view has let go of the copy. It also
    // stops after 17 frames, and the 0.1 s wait below gives the flight time to finish.
    for (int frame = 0; frame < 17 && view->getDropingView(); ++frame) {
        EXPECT_EQ(copy->getOpacity(), 255) << "frame " << frame << " of the way back";
        game.frames(1);
    }
    game.wait(0.1);
    EXPECT_EQ(view->getDropingView(), nullptr);
    EXPECT_TRUE(passenger->isVisible());
    EXPECT_EQ(passenger->getOpacity(), 255);
    EXPECT_TRUE(view->getMoodScores().empty());
}

// The colour most of a picture's opaque, non-white pixels have (the ticket's or badge's colour).
uint32_t mainColour(const std::string& file) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    // 0 stands for no colour, also when no pixel qualifies below. The test rejects 0 before
    // comparing, so two pictures that fail to load don't pass as a match.
    if (!image->initWithImageFile(file)) return 0;
    std::map<uint32_t, int> counts;
    const uint8_t* p = image->getData();
    for (int i = 0; i < image->getWidth() * image->getHeight(); ++i, p += 4) {
        // Partly transparent edge pixels are blends and would add stray colours. White is skipped
        // when all three channels are above 240, so a large pale background doesn't win the count.
        if (p[3] < 255 || (p[0] > 240 && p[1] > 240 && p[2] > 240)) continue;
        // The key is 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
        ++counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]];
    }
    // The map is sorted by colour and max_element returns the first of equal counts, so a tie goes
    // to the smaller value whichever picture is read. On an empty map it returns end(), which must
    // not be dereferenced.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// A child matches a passenger to a seat by looking: each ticket carries its seat's number and
// colour, and the seat shows the same on its headrest, until its passenger sits on it.
TEST(FeiXingView, EachTicketShowsTheNumberAndColourOfItsSeat) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    ASSERT_NE(view, nullptr);
    std::set<uint32_t> colours;
    for (engine::Node* passenger : view->getUIChild("guke")->getChildren()) {
        const int tag = passenger->getTag();
        auto* ticket = dynamic_cast<engine::Sprite*>(passenger->getChildByName("piao"));
        engine::Node* seat = view->getSeat(tag);
        ASSERT_NE(ticket, nullptr);
        ASSERT_NE(seat, nullptr) << "passenger " << tag;
        auto* number = dynamic_cast<engine::Sprite*>(seat->getChildByName("hao"));
        ASSERT_NE(number, nullptr) << "seat " << tag;
        EXPECT_EQ(ticket->getFileName(), "r_3/jicang/piao_" + std::to_string(tag) + ".png");
        EXPECT_EQ(number->getFileName(), "r_3/jicang/zuowei_hao_" + std::to_string(tag) + ".png");
        const uint32_t colour = mainColour(ticket->getFileName());
        EXPECT_NE(colour, 0u);
        // The colours must be equal to the bit, so a ticket and its headrest number have to be
        // drawn in exactly the same main colour.
        EXPECT_EQ(colour, mainColour(number->getFileName())) << "seat " << tag;
        colours.insert(colour);
        // Nobody has been seated yet at this point of the flight, so every number still shows.
        EXPECT_TRUE(number->isVisible());
        // Drawn under the seated passenger, who covers it.
        EXPECT_LT(std::find(seat->getChildren().begin(), seat->getChildren().end(), number) -
                      seat->getChildren().begin(),
                  std::find(seat->getChildren().begin(), seat->getChildren().end(), seat->getChildByName("ren")) -
                      seat->getChildren().begin());
    }
    // A set drops duplicates: two seats sharing a colour would leave 7 here.
    EXPECT_EQ(colours.size(), 8u) << "every seat has a colour of its own";
}

TEST(FeiXingView, StarsComeFromTheSumOfTheHearts) {
    struct Case {
        std::vector<int> hearts;
        int stars;
    };
    // The rows sit on both sides of the limits: sums 0 and 7 give one star, 8 and 15 give two, 16
    // and 24 give three.
    const Case cases[] = {{{0, 0, 0, 0, 0, 0, 0, 0}, 1}, {{1, 1, 1, 1, 1, 1, 1, 0}, 1}, {{1, 1, 1, 1, 1, 1, 1, 1}, 2},
                          {{2, 2, 2, 2, 2, 2, 2, 1}, 2}, {{2, 2, 2, 2, 2, 2, 2, 2}, 3}, {{3, 3, 3, 3, 3, 3, 3, 3}, 3}};
    for (const Case& c : cases) EXPECT_EQ(FeiXingView::getStars(c.hearts), c.stars);
}

TEST(FeiXingView, PassengersNobodySeatsGiveOneStarAndTheFailureSound) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    tapLineAway(game);
    // Each of the eight passengers is allowed 15 s of countdown and 0.6 s for walking in, 124.8 s
    // in all.
    ASSERT_TRUE(waitForStep(game, FEIXING_RESULT1, 8 * 15.6));
    EXPECT_EQ(view->getMoodScores(), std::vector<int>(8, 0));
    // Collecting tags in a set shows that eight different seats were taken.
    std::set<int> seated;
    for (engine::Node* seat : view->getUIChild("zuowei")->getChildren())
        if (seat->getChildByName("ren")->isVisible()) seated.insert(seat->getTag());
    EXPECT_EQ(seated.size(), 8u) << "each passenger sat down by itself";

    auto* result = childOfType<FeiXingJieGuoView>();
    ASSERT_NE(result, nullptr);
    int stars = 0;
    for (engine::Node* star : result->getUINode()->getChildByName("xin")->getChildren()) stars += star->isVisible();
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(effects(game).back(), "shibai.mp3");
}

TEST(FeiXingView, BeltsEndTwoSecondsAfterTheLastBuckleIsCounted) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    tapLineAway(game);
    boardEveryone(game);
    tapResultAway(game);
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_BELTS);

    // Seats without an open belt show their fastened belts from the start and need nothing.
    const std::vector<int> open = openBeltSeats();
    // One belt is followed in detail and the rest go through buckle(), so at least two are needed
    // to show that the stage waits for the others.
    ASSERT_GE(open.size(), 2u);
    for (engine::Node* seat : view->getUIChild("zuowei")->getChildren()) {
        const bool isOpen = std::count(open.begin(), open.end(), seat->getTag()) > 0;
        for (engine::Node* part : seat->getChildren()) {
            if (part->getName() == "anquandai") {
                EXPECT_EQ(part->isVisible(), !isOpen) << "seat " << seat->getTag();
            }
            if (part->getName() == "anquandai_kai") {
                EXPECT_TRUE(part->isVisible());
            }
        }
    }
    // There is one hint for each open belt, carrying its seat's tag, and it goes out when that
    // seat is counted.
    engine::Node* hints = view->getUIChild("anquandai_tishi");
    EXPECT_EQ(hints->getChildrenCount(), open.size());

    // A seat counts only when its popup has gone, 2.5 s or more after the tap on the tongue.
    tapAt(game, view->getSeat(open.front()));
    auto* popup = childOfType<FeiXingAnQuanDaiView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSeatTag(), open.front());
    // The popup needs this time to open before its tongue is tapped; buckle() waits just as long.
    game.wait(0.6);
    engine::Node* tongue = popup->getUINode()->getChildByName("qu")->getChildByName("anquandai");
    const float startX = tongue->getPositionX();
    tapAt(game, tongue);
    game.wait(0.3);
    tapAt(game, tongue);  // a second tap does nothing
    game.wait(2.1);
    // Exactly 80 to the left of the start, so the second tap, made 0.3 s into the process, has not
    // moved the tongue any further.
    EXPECT_FLOAT_EQ(tongue->getPositionX(), startX - 80);
    EXPECT_TRUE(childTagged(hints, open.front())->isVisible()) << "2.4 s after the tap";
    ASSERT_TRUE(waitUntil(game, [] { return childOfType<FeiXingAnQuanDaiView>() == nullptr; }, 0.7));
    EXPECT_FALSE(childTagged(hints, open.front())->isVisible());
    EXPECT_FALSE(view->getSeat(open.front())->getChildByName("anquandai_kai")->isVisible());

    // Starts at 1 because the first belt is already fastened. buckle() returns when the popup has
    // gone, which is when the seat counts, so the 2 s are measured from the end of this loop.
    for (std::size_t i = 1; i < open.size(); ++i) buckle(game, open[i]);
    for (engine::Node* hint : hints->getChildren()) EXPECT_FALSE(hint->isVisible());
    // 1.95 s is just short of the 2 s, and the 0.1 s that follows passes it.
    game.wait(1.95);
    EXPECT_EQ(step(), FEIXING_BELTS);
    game.wait(0.1);
    EXPECT_EQ(step(), FEIXING_TAKEOFF);
    EXPECT_EQ(effects(game).back(), "r_3/qifei.mp3");
    game.wait(3);
    EXPECT_EQ(step(), FEIXING_TALK3) << "3 s of take-off";
}

TEST(FeiXingView, FiveDifferentLostItemsGoBackToTheirOwnersInTheOrderDrawn) {
    // The items are drawn at random, so three fixed seeds try different draws while keeping each
    // run repeatable. The game is built inside the loop and starts from the beginning each time.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness::Options options = english();
        options.seed = seed;
        GameHarness game(options);
        playToLostItems(game);
        FeiXingView* view = flight();
        const std::vector<int> items = view->getLostItems();
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), 5u);
        // The drawn numbers are indexes into the nine items' children, counted from 0, not tags.
        for (int i = 0; i < 9; ++i) {
            const bool drawn = std::count(items.begin(), items.end(), i) > 0;
            EXPECT_EQ(lostItem(i)->isVisible(), drawn) << "item " << i;
        }

        for (int i = 0; i < 5; ++i) {
            engine::Node* owner = waitForOwner(game);
            // Owners and items share one index: if items[i] is 4, the fifth owner asks for the
            // fifth item.
            ASSERT_EQ(owner, view->getUIChild("shiwu_guke")->getChildren()[items[i]]) << "owner " << i;
            engine::Node* bubble = view->getUIChild("shiwu_xiangfa");
            auto* wanted = dynamic_cast<engine::Sprite*>(bubble->getChildren().front());
            EXPECT_EQ(wanted->getTexture(), dynamic_cast<engine::Sprite*>(lostItem(items[i]))->getTexture());

            if (i == 0) {  // someone else's item is not taken and flies back
                // The second item drawn is certain to be lying there visible and to differ from
                // the one asked for now.
                engine::Node* other = lostItem(items[1]);
                drag(game, other, owner);
                game.wait(0.4);
                EXPECT_EQ(other->getOpacity(), 255);
                EXPECT_TRUE(other->isVisible());
                // The index is already 1 while the first owner is asking, since it counts the
                // owners called and not the items returned. A wrong item leaves it alone, and it
                // ends at 5.
                EXPECT_EQ(view->getLostItemIndex(), 1);
            }
            drag(game, lostItem(items[i]), owner, 6, false);
            EXPECT_EQ(lostItem(items[i])->getOpacity(), 0) << "taken while the finger moves";
            const std::string thanks = effects(game).back();
            // Only the start of the name is compared, because the number of the recording follows
            // the voice.
            EXPECT_NE(thanks.find("r_3/xiexie" + voiceOf(owner->getTag())), std::string::npos) << thanks;
            const engine::Vec2 at = game.session().windowCentreOf(owner);
            // The touch has to end before the next round can pick up another item.
            game.up(at.x, at.y);
            game.frames(1);
        }
        ASSERT_TRUE(waitForStep(game, FEIXING_TALK7, 3));
        EXPECT_EQ(view->getLostItemIndex(), 5);
    }
}

}  // namespace
