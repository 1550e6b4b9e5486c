// The rasteriser sets text of every language the game speaks, wraps it in boxes and aligns it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../render/RenderTestUtil.h"
#include "TextTestUtil.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/text/FontChain.h"
#include "engine/text/TextLayout.h"

using namespace engine;
using texttest::inkBox;

namespace {

// The language only names the case in failure messages; the text is what gets laid out.
struct Greeting {
    const char* language;
    const char* text;
};

// One greeting per language of the game, in the order of the language codes 1..13.
const std::vector<Greeting> kGreetings = {
    {"Chinese", "你好，欢迎登机！"},
    {"English", "Hello, welcome aboard!"},
    {"Arabic", "مرحبا، أهلا بك على متن الطائرة"},
    {"Portuguese", "Olá, bem-vindo a bordo!"},
    {"Spanish", "¡Hola, bienvenida a bordo!"},
    {"Vietnamese", "Xin chào, chào mừng lên máy bay!"},
    {"Indonesian", "Halo, selamat datang di pesawat!"},
    {"Russian", "Привет, добро пожаловать на борт!"},
    {"French", "Bonjour, bienvenue à bord !"},
    {"Korean", "안녕하세요, 탑승을 환영합니다!"},
    {"Japanese", "こんにちは、ご搭乗ありがとうございます！"},
    {"Thai", "สวัสดีค่ะ ยินดีต้อนรับขึ้นเครื่อง"},
    {"German", "Hallo, willkommen an Bord! Größe"},
};

// The default box of zero by zero means no box: the layout is as large as its text. A box with
// only a width, such as 200 x 0, wraps the lines and lets the height grow. The outline case counts
// pixels of exactly this text colour, so change both together.
TextStyle styleOf(float size, Size box = Size(), TextHAlignment h = TextHAlignment::LEFT,
                  TextVAlignment v = TextVAlignment::TOP) {
    TextStyle style;
    style.fontSize = size;
    style.dimensions = box;
    style.hAlign = h;
    style.vAlign = v;
    style.color = Color4B(20, 20, 60, 255);
    return style;
}

// The font chain is shared by the whole process and one case replaces it. Putting it back in
// TearDown works even when an ASSERT ends that case early; otherwise later cases would run without
// fonts.
class TextLayoutFixture : public ::testing::Test {
protected:
    void TearDown() override {
        FontChain::setFontFiles(FontChain::defaultFontFiles());
        Director::getInstance()->resetForTests();
        AutoreleasePool::drain();
    }
};

using TextLayoutTest = TextLayoutFixture;

// Stacks images into one white page, one per row.
Image* page(const std::vector<Image*>& rows) {
    int w = 0, h = 0;
    // The page is as wide as its widest row, and each row brings a gap of 8 pixels below it. The
    // extra 8 in the height is the margin above the first row.
    for (Image* row : rows) { w = std::max(w, row->getWidth()); h += row->getHeight() + 8; }
    Image* out = rendertest::solidImage(w + 16, h + 8, Color4B(255, 255, 255, 255));
    int y = 8;
    for (Image* row : rows) {
        for (int ry = 0; ry < row->getHeight(); ++ry)
            for (int rx = 0; rx < row->getWidth(); ++rx) {
                const uint8_t* s = row->getData() + (ry * row->getWidth() + rx) * 4;
                uint8_t* d = out->getData() + ((y + ry) * out->getWidth() + rx + 8) * 4;
                // Blends the row over the page by the row's alpha. A value of 20 at alpha 128 over
                // white gives (2560 + 32385) / 255 = 137. Only the three colour bytes are written,
                // so the page stays opaque.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
            }
        y += row->getHeight() + 8;
    }
    return out;
}

}  // namespace

TEST_F(TextLayoutTest, EveryLanguageOfTheGameHasInkAndNoMissingGlyphs) {
    std::vector<Image*> rows;
    for (const Greeting& g : kGreetings) {
        const TextStyle style = styleOf(32);
        TextLayout layout(g.text, style);
        // A missing glyph may still draw a box, which would count as ink, so the glyph count is
        // checked as well as the pixels.
        EXPECT_EQ(layout.getMissingGlyphCount(), 0) << g.language;
        EXPECT_EQ(layout.getLineCount(), 1) << g.language;
        Image* image = layout.render(style.color, style.outlineColor);
        const auto ink = inkBox(image);
        EXPECT_GT(ink.pixels, 300) << g.language;
        EXPECT_GT(ink.width(), 100) << g.language;
        rows.push_back(image);
    }
    // A page to look at: one greeting per line.
    page(rows)->saveToFile("/tmp/marivellonza-text-page.png");
}

TEST_F(TextLayoutTest, ArabicJoinsAndReadsRightToLeft) {
    const TextStyle style = styleOf(40);
    // The same four letters kept apart by zero-width non-joiners show their wider unjoined forms.
    const float joined = TextLayout("سلام", style).getSize().width;
    // The non-joiner has no width of its own, so the difference comes from the letter shapes
    // alone. Without shaping, both strings would measure the same and the 15 percent margin would
    // fail.
    const float apart = TextLayout("س\u200Cل\u200Cا\u200Cم", style).getSize().width;
    EXPECT_LT(joined, apart * 0.85f);

    // Lam followed by a long joining stroke: the tall lam must stand at the right end.
    Image* image = TextLayout::renderText("لـــــــ", style);
    const auto ink = inkBox(image);
    ASSERT_FALSE(ink.empty());
    // Only the lam rises into the top quarter of the ink; the joining stroke stays low near the
    // baseline. The average x of these rows is thus the place of the lam.
    const int topRows = ink.minY + ink.height() / 4;
    int sumX = 0, count = 0;
    for (int y = ink.minY; y <= topRows; ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (image->getData()[(y * image->getWidth() + x) * 4 + 3] > 32) { sumX += x; ++count; }
    // Guards the division below.
    ASSERT_GT(count, 0);
    // With ink from 0 to 100 the average must lie beyond 75. Set left to right, the lam would
    // stand near 0.
    EXPECT_GT(sumX / count, ink.minX + ink.width() * 3 / 4);
}

TEST_F(TextLayoutTest, ThaiMarksStackOnTheirConsonant) {
    const TextStyle style = styleOf(40);
    const auto bare = inkBox(TextLayout::renderText("ก", style));
    const auto marked = inkBox(TextLayout::renderText("กี่", style));  // vowel and tone mark above
    // Marks that took a place of their own would widen the ink; stacked ones only make it taller,
    // here by more than half.
    EXPECT_LE(marked.width(), bare.width() + 2);
    EXPECT_GT(marked.height(), bare.height() * 3 / 2);
}

TEST_F(TextLayoutTest, ChineseCharactersAreRealGlyphsNotBoxes) {
    const TextStyle style = styleOf(40);
    Image* a = TextLayout::renderText("飞", style);
    Image* b = TextLayout::renderText("机", style);
    // Full-width characters take equal space, so the pictures have the same length, which memcmp
    // needs. Two missing-glyph boxes would be identical byte for byte, so any difference shows
    // real glyphs.
    ASSERT_EQ(a->getDataLen(), b->getDataLen());
    EXPECT_NE(0, std::memcmp(a->getData(), b->getData(), a->getDataLen()));
    EXPECT_EQ(TextLayout("飞机", style).getMissingGlyphCount(), 0);
}

// A later font of the chain is opened at a text's size only when one of its characters needs it;
// whether the font has the character is asked of it at whatever size it is already open. The
// glyphs must still come at the text's own size, after a Latin word at the same size too.
TEST_F(TextLayoutTest, FallbackFontsOpenAtTheTextsOwnSize) {
    // Drawing at 19 first leaves the Chinese font open at that size. 57 is three times as much, so
    // glyphs wrongly taken at the old size would come out as small as these.
    const int small = inkBox(TextLayout::renderText("飞", styleOf(19))).height();
    EXPECT_EQ(TextLayout("Hi", styleOf(57)).getMissingGlyphCount(), 0);
    TextLayout chinese("飞机", styleOf(57));
    EXPECT_EQ(chinese.getMissingGlyphCount(), 0);
    const int large = inkBox(chinese.render(Color4B(0, 0, 0, 255), Color4B())).height();
    // About three times the height is expected; asking for more than twice leaves room for
    // rounding to whole pixels.
    EXPECT_GT(large, small * 2);
    EXPECT_EQ(TextLayout("Hi 飞机 سلام", styleOf(23)).getMissingGlyphCount(), 0);
}

TEST_F(TextLayoutTest, WrappingKeepsEveryLineInsideTheBox) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"words", "Welcome aboard! Please fasten your seat belt and enjoy the flight."},
        {"one long word", "Supercalifragilisticexpialidocious"},
        {"Chinese without spaces", "欢迎登机请系好安全带祝您旅途愉快我们即将起飞"},
        {"Japanese", "ご搭乗ありがとうございます。シートベルトをお締めください。"},
        {"Thai without spaces", "ยินดีต้อนรับขึ้นเครื่องกรุณาคาดเข็มขัดนิรภัย"},
        {"Arabic", "مرحبا بك على متن الطائرة، يرجى ربط حزام الأمان"},
    };
    for (const auto& c : cases) {
        // The height of 0 leaves the number of lines open, so only the width forces breaks. The
        // cases without spaces need breaks between characters or words that no blank marks.
        TextStyle style = styleOf(28, Size(200, 0));
        TextLayout layout(c.text, style);
        EXPECT_GT(layout.getLineCount(), 1) << c.what;
        // The layout reports the width of the box, not of its longest line, so that alignment has
        // the full 200 pixels to work with.
        EXPECT_EQ(layout.getSize().width, 200) << c.what;
        const auto ink = inkBox(layout.render(style.color, style.outlineColor));
        EXPECT_LT(ink.maxX, 200) << c.what;
        EXPECT_GE(ink.minX, 0) << c.what;
        EXPECT_EQ(layout.getMissingGlyphCount(), 0) << c.what;
        // Greedy lines: the text fits in fewer lines than it has characters.
        EXPECT_LT(layout.getLineCount(), 8) << c.what;
    }
}

TEST_F(TextLayoutTest, NewlinesStartLinesAndEmptyLinesKeepTheirHeight) {
    const TextStyle style = styleOf(24);
    TextLayout one("a", style);
    // The lines are "a", "b", an empty one and "c". The height must be exactly four times that of
    // one line: nothing is added between lines and the empty one doesn't shrink.
    TextLayout four("a\nb\n\nc", style);
    EXPECT_EQ(four.getLineCount(), 4);
    EXPECT_EQ(four.getSize().height, one.getSize().height * 4);
    // A carriage return with its line feed is one break, not two.
    EXPECT_EQ(TextLayout("a\r\nb", style).getLineCount(), 2);
}

TEST_F(TextLayoutTest, AlignmentMovesTheInkInsideTheBox) {
    const Size box(300, 150);
    // Only the alignment differs between the calls, so any shift of the ink comes from it.
    auto inkOf = [&](TextHAlignment h, TextVAlignment v) {
        return inkBox(TextLayout::renderText("Hi", styleOf(30, box, h, v)));
    };
    const auto left = inkOf(TextHAlignment::LEFT, TextVAlignment::TOP);
    const auto center = inkOf(TextHAlignment::CENTER, TextVAlignment::CENTER);
    const auto right = inkOf(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_LT(left.minX, 10);
    // The box is 300 wide, so its middle is at 150. The vertical check around 75 has a wider
    // tolerance, because "Hi" has nothing below the baseline and its ink sits off the middle of
    // its line.
    EXPECT_NEAR((center.minX + center.maxX) / 2, 150, 4);
    EXPECT_GT(right.maxX, 290);
    EXPECT_LT(left.minY, 30);
    EXPECT_NEAR((center.minY + center.maxY) / 2, 75, 12);
    EXPECT_GT(right.maxY, 130);
    // Each line of a paragraph is aligned on its own.
    const auto lines = TextLayout::renderText("Hello\nHi", styleOf(30, box, TextHAlignment::RIGHT));
    EXPECT_GT(inkBox(lines).maxX, 290);
}

TEST_F(TextLayoutTest, OutlineGrowsThePictureAndShowsItsColour) {
    TextStyle plain = styleOf(30);
    TextStyle outlined = plain;
    outlined.outlineSize = 3;
    outlined.outlineColor = Color4B(255, 0, 0, 255);
    const Size a = TextLayout("Ok", plain).getSize();
    const Size b = TextLayout("Ok", outlined).getSize();
    // An outline of 3 is added on both sides, hence 6 in each direction.
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);
    Image* image = TextLayout::renderText("Ok", outlined);
    int red = 0, text = 0;
    for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
        const uint8_t* p = image->getData() + i;
        // Exact colours pick only fully covered pixels. Both counts must be high: the outline has
        // to show around the letters without covering the text.
        if (p[3] == 255 && p[0] == 255 && p[1] == 0) ++red;
        if (p[3] == 255 && p[0] == 20 && p[2] == 60) ++text;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(text, 50);
}

TEST_F(TextLayoutTest, EmptyTextGivesAnEmptyPictureOrAClearBox) {
    // Without a box there is nothing to draw, yet the result is an image that can be asked
    // isEmpty(), not null. With a box the picture keeps the full size and stays clear.
    EXPECT_TRUE(TextLayout::renderText("", styleOf(20))->isEmpty());
    EXPECT_EQ(TextLayout("", styleOf(20)).getSize(), Size(0, 0));
    Image* box = TextLayout::renderText("", styleOf(20, Size(50, 30)));
    EXPECT_EQ(box->getWidth(), 50);
    EXPECT_EQ(box->getHeight(), 30);
    EXPECT_TRUE(inkBox(box).empty());
}

TEST_F(TextLayoutTest, InvalidUtf8IsLoggedAndShownWithReplacements) {
    rendertest::LogCapture log;
    // Three kinds of bad UTF-8: FF never occurs in it, C3 must be followed by a continuation byte
    // but meets "(", and ED A0 80 encodes a surrogate. All of them together give one log line.
    Image* image = TextLayout::renderText("ok\xff\xc3(\xed\xa0\x80!", styleOf(24));
    EXPECT_FALSE(inkBox(image).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("text: ", 0), 0u) << log.lines[0];
}

TEST_F(TextLayoutTest, MissingFontFilesAreLoggedOnceAndSkipped) {
    rendertest::LogCapture log;
    std::vector<FontFile> files = FontChain::defaultFontFiles();
    // Put first, so the lookup meets the missing file before any usable font.
    files.insert(files.begin(), FontFile{"/nonexistent/Gone.ttf", 0});
    FontChain::setFontFiles(files);
    EXPECT_FALSE(inkBox(TextLayout::renderText("Hello", styleOf(24))).empty());
    // The other size needs the fonts opened anew; the missing file must not be logged a second
    // time.
    EXPECT_FALSE(inkBox(TextLayout::renderText("Hello again", styleOf(25))).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("font: font file \"/nonexistent/Gone.ttf\""), std::string::npos) << log.lines[0];

    // With no usable font at all the text simply does not draw.
    FontChain::setFontFiles({FontFile{"/nonexistent/Gone.ttf", 0}});
    EXPECT_TRUE(TextLayout::renderText("Hello", styleOf(24))->isEmpty());
    // Even without fonts a box keeps its width, so what is placed by the size of the text stays
    // put.
    EXPECT_EQ(TextLayout::renderText("Hello", styleOf(24, Size(40, 20)))->getWidth(), 40);
}
