// The rasteriser sets text of every language the game speaks, wraps it in boxes and aligns it.
#include <gtest/gtest.h>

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

class TextLayoutFixture : public ::testing::Test {
protected:
    void TearDown() override {
        Director::getInstance()->resetForTests();
        AutoreleasePool::drain();
    }
};

using TextLayoutTest = TextLayoutFixture;

// Stacks images into one white page, one per row.
Image* page(const std::vector<Image*>& rows) {
    int w = 0, h = 0;
    for (Image* row : rows) { w = std::max(w, row->getWidth()); h += row->getHeight() + 8; }
    Image* out = rendertest::solidImage(w + 16, h + 8, Color4B(255, 255, 255, 255));
    int y = 8;
    for (Image* row : rows) {
        for (int ry = 0; ry < row->getHeight(); ++ry)
            for (int rx = 0; rx < row->getWidth(); ++rx) {
                const uint8_t* s = row->getData() + (ry * row->getWidth() + rx) * 4;
                uint8_t* d = out->getData() + ((y + ry) * out->getWidth() + rx + 8) * 4;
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
