// The grown-up check's rules and layout: the same seed gives the same numbers, only the right
// numbers in order pass, the first wrong one ends the check, and on every window shape the keys and
// the cross are apart, on the card and on the screen.
#include "host/ParentGate.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Result = ParentGate::Result;

// Gates a and b share a seed and must agree in all 20 rounds, which also shows that begin() draws
// from the gate's own sequence and not from shared state.
TEST(ParentGate, TheSameSeedGivesTheSameNumbersAndOtherSeedsOthers) {
    ParentGate a(7), b(7), c(8);
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 20; ++round) {
        a.begin();
        b.begin();
        c.begin();
        EXPECT_EQ(a.challenge(), b.challenge());
        for (int digit : a.challenge()) {
            EXPECT_GE(digit, 1);
            EXPECT_LE(digit, 9);
        }
        seen.insert({a.challenge().begin(), a.challenge().end()});
        // Only the first round has to differ between seeds 7 and 8; later rounds could coincide by
        // chance.
        if (round == 0) {
            EXPECT_NE(a.challenge(), c.challenge());
        }
    }
    // The set drops duplicates, so up to four repeats in 20 rounds are tolerated.
    EXPECT_GT(seen.size(), 15u) << "a new challenge each time";
}

TEST(ParentGate, OnlyTheNumbersInOrderPassAndTheFirstWrongOneEndsTheCheck) {
    ParentGate gate(1);
    gate.begin();
    const auto digits = gate.challenge();
    EXPECT_EQ(gate.press(digits[0]), Result::Going);
    EXPECT_EQ(gate.press(digits[1]), Result::Going);
    EXPECT_EQ(gate.entered(), 2);
    EXPECT_EQ(gate.press(digits[2]), Result::Passed);

    // One gate serves all the rounds, so begin() must also restart a check that has passed or
    // failed. With wrongAt 2, two right presses come before the wrong one.
    for (int wrongAt = 0; wrongAt < ParentGate::kLength; ++wrongAt) {
        gate.begin();
        const auto c = gate.challenge();
        for (int i = 0; i < wrongAt; ++i) ASSERT_EQ(gate.press(c[i]), Result::Going);
        // This gives a digit that is still 1 to 9 but never the right one: 4 becomes 5, and 9
        // wraps to 1.
        EXPECT_EQ(gate.press(c[wrongAt] % 9 + 1), Result::Failed) << wrongAt;
        EXPECT_EQ(gate.press(c[wrongAt]), Result::Failed) << "a failed check takes nothing more";
    }
}

TEST(ParentGate, KeysAndCrossAreApartOnTheCardOnEveryWindowShape) {
    const int sizes[][2] = {{540, 960}, {360, 640}, {1080, 1920}, {800, 600}, {1920, 1080}, {200, 200}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const ParentGate::Box card = ParentGate::card(w, h), cross = ParentGate::cancel(w, h);
        auto inside = [](const ParentGate::Box& inner, const ParentGate::Box& outer) {
            return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
                   inner.y + inner.h <= outer.y + outer.h;
        };
        // Touching edges count as apart: a box from 0 to 10 and one starting at 10 share no area.
        auto apart = [](const ParentGate::Box& a, const ParentGate::Box& b) {
            return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        };
        EXPECT_TRUE(inside(card, {0, 0, w, h})) << w << "x" << h;
        EXPECT_TRUE(inside(cross, card)) << w << "x" << h;
        for (int digit = 1; digit <= 9; ++digit) {
            const ParentGate::Box key = ParentGate::key(w, h, digit);
            EXPECT_TRUE(inside(key, card)) << w << "x" << h << " key " << digit;
            EXPECT_TRUE(apart(key, cross)) << w << "x" << h << " key " << digit;
            // Dividing by 2.0f keeps the half pixel, so a key 45 wide is probed 22.5 from its
            // edge. This ties the hit test to the same boxes that key() returns.
            EXPECT_EQ(ParentGate::keyAt(w, h, key.x + key.w / 2.0f, key.y + key.h / 2.0f), digit);
            // Starting at digit + 1 compares each pair of keys once.
            for (int other = digit + 1; other <= 9; ++other)
                EXPECT_TRUE(apart(key, ParentGate::key(w, h, other))) << w << "x" << h << " " << digit << other;
        }
        // The window's corner lies on no key, and 0 can mean that because the digits start at 1.
        EXPECT_EQ(ParentGate::keyAt(w, h, 1, 1), 0);
    }
}

}  // namespace
