// Labels show their text through the compositor, size themselves, and redraw only after a change;
// number labels cut digits from a strip or fall back to the font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "../render/RenderTestUtil.h"
#include "TextTestUtil.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"

using namespace engine;
using texttest::inkBox;

namespace {

// The number strip some cases write, named after this process: ctest runs cases in parallel processes.
std::string digitStripPath() { return "/tmp/marivellonza-digits-" + std::to_string(::getpid()) + ".png"; }

// Both suites share this fixture through the two aliases below. The Director and the texture cache
// are process-wide, so they are reset around the cases to keep one from seeing another's state.
// The cases hold plain pointers to labels and images and never delete them; what the create calls
// leave in the pool goes when TearDown drains it.
class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->resetForTests(); }
    // The pool is drained after the cache and the Director have let go, so whatever those two
    // steps leave in it is released as well. Removing the strip fails harmlessly in cases that
    // wrote none, which is why the result is ignored.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->resetForTests();
        AutoreleasePool::drain();
        std::remove(digitStripPath().c_str());  // written by some cases; never left behind
    }
    // Visits the node directly, without a scene, on a canvas of its own. With the identity
    // transform as parent, only the node's own position and anchor decide where it lands. The
    // returned image outlives the local canvas.
    static Image* render(Node* node, int w, int h) {
        PixmanCanvas canvas(w, h);
        node->visit(canvas, AffineTransform::identity(), 1.0f);
        return canvas.toImage();
    }
};

using LabelTest = LabelFixture;
using NumberLabelTest = LabelFixture;

}  // namespace

TEST_F(LabelTest, SizesItselfToTheTextOrTheBoxAndDrawsAroundItsAnchor) {
    Label* label = Label::createWithTTF("Boarding", "", 30);
    EXPECT_STREQ(label->getTypeName(), "Label");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size natural = label->getContentSize();
    EXPECT_GT(natural.width, 60);
    EXPECT_GT(natural.height, 25);

    // The anchor is the middle, so the label spreads evenly around (100, 50) on the 200 x 100
    // canvas. The tolerance of 4 pixels is for the uneven blank space beside the first and last
    // letters.
    label->setPosition(100, 50);
    const auto ink = inkBox(render(label, 200, 100));
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100, 4);

    // Once a box is set, it alone decides the content size: the longer string must not change the
    // 180 x 90.
    label->setDimensions(180, 90);
    EXPECT_EQ(label->getContentSize(), Size(180, 90));
    label->setString("A much longer line than before");
    EXPECT_EQ(label->getContentSize(), Size(180, 90));
    EXPECT_EQ(label->getString(), "A much longer line than before");
}

TEST_F(LabelTest, SizesThatAreNoNumbersOrFarTooLargeAreClampedBeforeUse) {
    // The box is as bad as the font size here: its width is not a number and its height is hugely
    // negative. Both must be tamed before any of them reaches a picture size.
    for (float size : {NAN, INFINITY, -5.0f, 1e30f}) {
        Label* label = Label::createWithTTF("12", "", size, Size(NAN, -1e30f));
        ASSERT_NE(label, nullptr) << size;
        // The bound is twice the largest font size because a line is taller than the nominal size
        // of its font.
        EXPECT_LE(label->getContentSize().height, 2000) << size << ": at most a 1000-pixel font";
        // No expectation follows: the point is that drawing these labels ends normally.
        render(label, 20, 20);
    }
}

TEST_F(LabelTest, RedrawsOnlyAfterAChange) {
    Label* label = Label::createWithSystemFont("Seat 12A", "Arial", 24);
    // The texture's address tells whether the label was drawn again: the same pointer means that
    // the old picture was kept.
    Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label->getTexture(), first);
    label->setString("Seat 12A");  // the same text: nothing to do
    EXPECT_EQ(label->getTexture(), first);
    label->setTextColor(Color4B(255, 0, 0, 255));
    Texture2D* red = label->getTexture();
    EXPECT_NE(red, first);
    // A colour changes pixels but not measurements, so the recoloured label must be as large as a
    // fresh one with the same text, font and size.
    EXPECT_EQ(label->getContentSize(), Label::createWithSystemFont("Seat 12A", "Arial", 24)->getContentSize());
    // The size is read with no getTexture() in between, so the measurement must follow the new
    // font size by itself. At 24 the same line would be far below 50.
    label->setSystemFontSize(48);
    EXPECT_GT(label->getContentSize().height, 50);
}

TEST_F(LabelTest, TextColourOutlineAndNodeTintReachThePixels) {
    Label* label = Label::createWithTTF("Hi", "", 40);
    label->setTextColor(Color4B(0, 0, 255, 255));
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    // With the anchor in the corner and no position set, the whole label lies inside the canvas,
    // outline included.
    label->setAnchorPoint(Vec2(0, 0));
    Image* image = render(label, 120, 80);
    int blue = 0, red = 0;
    for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
        const uint8_t* p = image->getData() + i;
        // The bytes are red, green, blue, alpha. Only opaque, nearly pure pixels count, which
        // leaves out the smoothed edges where text and outline mix.
        if (p[3] == 255 && p[2] > 240 && p[0] < 10) ++blue;
        if (p[3] == 255 && p[0] > 240 && p[2] < 10) ++red;
    }
    EXPECT_GT(blue, 30);
    EXPECT_GT(red, 30);
    label->setColor(Color3B(0, 0, 0));  // a black tint darkens everything
    Image* tinted = render(label, 120, 80);
    // Tinting multiplies, so black takes both the blue text and the red outline to zero; a sum
    // below 4 leaves room for rounding. Clear pixels pass as well, since their colour bytes are
    // zero.
    for (std::size_t i = 0; i < tinted->getDataLen(); i += 4) ASSERT_LT(tinted->getData()[i] + tinted->getData()[i + 2], 4);
}

TEST_F(LabelTest, MissingFontFileFallsBackToTheChainAndEmptyTextDrawsNothing) {
    // The capture must exist before the label, or the message about the font could be missed.
    // Measuring and drawing both need the font, yet exactly one line may be logged.
    rendertest::LogCapture log;
    Label* label = Label::createWithTTF("Bonjour", "fonts/NoSuchFont.ttf", 24);
    EXPECT_GT(label->getContentSize().width, 40);
    EXPECT_FALSE(inkBox(render(label, 200, 60)).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("NoSuchFont.ttf"), std::string::npos);

    // Empty text has no texture at all, so callers of getTexture() must expect null. Visiting such
    // a label must still work and leave the canvas clear.
    Label* empty = Label::createWithTTF("", "", 24);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_TRUE(inkBox(render(empty, 10, 10)).empty());
}

namespace {

// A strip of the ten digits, 8 x 12 each; digit d is filled with grey level 20 * (d + 1).
std::string writeDigitStrip() {
    Image* strip = Image::create(80, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 80; ++x) {
            uint8_t* p = strip->getData() + (y * 80 + x) * 4;
            // For x = 24 to 31, x / 8 is 3, so digit 3 gets 20 * 4 = 80. The brightest, digit 9,
            // gets 200 and still fits a byte. No digit is 0, so a missing cell can't pass for a
            // dark one.
            p[0] = p[1] = p[2] = static_cast<uint8_t>(20 * (x / 8 + 1));
            p[3] = 255;
        }
    const std::string path = digitStripPath();
    EXPECT_TRUE(strip->saveToFile(path));
    return path;
}

}  // namespace

TEST_F(NumberLabelTest, CutsEachCharacterFromTheStrip) {
    // '0' is the character of the first cell, so '3' is cell 3 and starts at x = 24 of the strip.
    // Three characters of 8 pixels make the label 24 wide.
    NumberLabel* label = NumberLabel::create("305", writeDigitStrip(), 8, 12, '0');
    EXPECT_STREQ(label->getTypeName(), "NumberLabel");
    EXPECT_FALSE(label->isUsingFallbackFont());
    EXPECT_EQ(label->getContentSize(), Size(24, 12));
    label->setAnchorPoint(Vec2(0, 0));
    Image* image = render(label, 24, 12);
    // The samples at x = 4, 12 and 20 are the middles of the three cells, away from any blending
    // at their borders.
    EXPECT_EQ(rendertest::pixelUp(image, 4, 6).r, 80);    // '3'
    EXPECT_EQ(rendertest::pixelUp(image, 12, 6).r, 20);   // '0'
    EXPECT_EQ(rendertest::pixelUp(image, 20, 6).r, 120);  // '5'

    // ':' follows '9' in ASCII, so its index is 10, while the strip ends with cell 9. It must
    // leave a clear cell and stay in the string.
    label->setString("9:");  // ':' is past the strip: a gap
    EXPECT_EQ(label->getString(), "9:");
    image = render(label, 24, 12);
    EXPECT_EQ(rendertest::pixelUp(image, 4, 6).r, 200);
    EXPECT_EQ(rendertest::pixelUp(image, 12, 6).a, 0);
}

TEST_F(NumberLabelTest, MissingStripOrBadItemSizeStillShowsTheNumber) {
    rendertest::LogCapture log;
    NumberLabel* missing = NumberLabel::create("2000", "r_none/number.png", 20, 30, '0');
    EXPECT_TRUE(missing->isUsingFallbackFont());
    // The fallback keeps the requested cells: four characters of 20 x 30 give 80 x 30, so a layout
    // built around the strip does not shift.
    EXPECT_EQ(missing->getContentSize(), Size(80, 30));
    missing->setAnchorPoint(Vec2(0, 0));
    EXPECT_GT(inkBox(render(missing, 80, 30)).pixels, 50);

    // The strip itself is good here; the zero width alone must force the font, as no cell can be
    // cut with it.
    NumberLabel* badSize = NumberLabel::create("75%", writeDigitStrip(), 0, 12, '0');
    EXPECT_TRUE(badSize->isUsingFallbackFont());
    EXPECT_GT(badSize->getContentSize().width, 0);
    EXPECT_GE(log.lines.size(), 2u);

    // Absurd cells (no strip to check them against) would ask for gigabytes of text picture.
    for (int cell : {100000, 2147483647, -2147483647}) {
        // Cleared each time so that the first line belongs to this cell size. The largest int
        // would overflow as soon as it is multiplied by the four characters, so the range must be
        // checked before that.
        log.lines.clear();
        NumberLabel* absurd = NumberLabel::create("2000", "", cell, cell, '0');
        EXPECT_TRUE(absurd->isUsingFallbackFont()) << cell;
        EXPECT_LT(absurd->getContentSize().width, 200) << cell << ": drawn at the font's own size";
        ASSERT_FALSE(log.lines.empty()) << cell;
        EXPECT_NE(log.lines[0].find("is outside 0..4096"), std::string::npos) << log.lines[0];
    }
}

TEST_F(NumberLabelTest, AHugeCellThatDoesNotFitThePictureOrAHugeTextStaysSmallAndQuick) {
    // Before, a cell larger than its strip asked the font for a 4096-pixel box per character:
    // 10,000 characters took a minute, 4 million never ended.
    struct Case {
        const char* what;
        int cell;
        std::size_t characters;
        const char* logged;
    };
    // 4096 is still within the accepted 0..4096, so it gets past the range check and must be
    // refused by comparison with the 80 x 12 strip. The second case has both troubles at once: the
    // cell and the length.
    const Case cases[] = {
        {"cell larger than the strip", 4096, 4, "does not fit the picture; drawn with the font at its own size"},
        {"cell larger than the strip, long text", 4096, 4000000, "the first 256 shown"},
        {"cell that fits, long text", 8, 10000, "the first 256 shown"},
    };
    const std::string strip = writeDigitStrip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rendertest::LogCapture log;
        NumberLabel* label = NumberLabel::create(std::string(c.characters, '7'), strip, c.cell, c.cell == 8 ? 12 : c.cell, '0');
        // Four characters stay four; 10,000 and 4 million are both cut to kMaxCharacters, and
        // getString() returns the cut text.
        EXPECT_EQ(label->getString().size(), std::min<std::size_t>(c.characters, NumberLabel::kMaxCharacters));
        // 256 characters at most, at the font's own size (20 pixels) or the strip's cell.
        EXPECT_LE(label->getContentSize().width, 20.0f * NumberLabel::kMaxCharacters);
        EXPECT_LE(label->getContentSize().height, 64);
        bool found = false;
        // Any line may match, because a case with two troubles can log another message first.
        for (const std::string& line : log.lines) found = found || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << (log.lines.empty() ? "nothing logged" : log.lines[0]);
    }
}

TEST_F(LabelTest, ATextLongerThanAnyLanguageHoldsIsCutAtACharacterWithALogLine) {
    // A million characters once took 2.6 GB of layout before the picture size refused them.
    struct Case {
        const char* what;
        std::string character;
    };
    const Case cases[] = {{"one byte each", "a"}, {"two bytes each", "\xC3\xA9"}, {"three bytes each", "\xE4\xB8\xAD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rendertest::LogCapture log;
        std::string text;
        for (int i = 0; i < 1000000; ++i) text += c.character;
        Label* label = Label::createWithTTF(text, "", 20, Size(300, 100));
        const std::string kept = label->getString();
        // The two bounds pin the cut to the last whole character that fits. With three bytes each,
        // at most two bytes below the limit may stay unused.
        EXPECT_LE(kept.size(), Label::kMaxTextBytes);
        EXPECT_GT(kept.size(), Label::kMaxTextBytes - c.character.size());
        EXPECT_EQ(kept.size() % c.character.size(), 0u) << "no character cut in two";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is cut to "), std::string::npos) << log.lines[0];

        // The added letter lies beyond the cut, so the kept text is the same. The comparison for
        // "nothing changed" must therefore use the cut text, not the one passed in.
        label->setString(text + "b");  // what is shown does not change: not laid out or logged again
        EXPECT_EQ(label->getString(), kept);
        EXPECT_EQ(log.lines.size(), 1u);
        // A letter in front shifts every character, so the kept text differs. Its length is no
        // longer a multiple of the character size, so only the upper limit is checked.
        label->setString("b" + text);  // another long text: cut and logged again
        EXPECT_LE(label->getString().size(), Label::kMaxTextBytes);
        EXPECT_EQ(log.lines.size(), 2u);
    }
}
