// The window's own words around the doors exist in all thirteen languages, take their value where
// they need one, and every character of them is in the fonts the game draws with.
#include "host/DoorTexts.h"

#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

namespace {

TEST(DoorTexts, EveryLanguageHasEveryTextAndItsFontsDrawThemAll) {
    for (int language = 1; language <= 13; ++language) {
        const DoorTexts& t = DoorTexts::of(language);
        std::vector<std::string> all = {t.gateTitle, t.gateAsk,    t.quitAsk, t.photoSaved,
                                        t.photoFailed, t.noMail, t.openFailed};
        for (const char* digit : t.digits) all.emplace_back(digit);
        for (const std::string& text : all) {
            ASSERT_FALSE(text.empty()) << language;
            engine::TextStyle style;
            style.fontSize = 24;
            EXPECT_EQ(engine::TextLayout(text, style).getMissingGlyphCount(), 0) << language << ": " << text;
        }
        for (const char* withValue : {t.gateAsk, t.photoSaved, t.noMail})
            EXPECT_NE(std::string(withValue).find("{}"), std::string::npos) << language << ": " << withValue;
        if (language != 2) {
            EXPECT_STRNE(t.gateAsk, DoorTexts::of(2).gateAsk) << language << " is translated";
        }
    }
    EXPECT_STREQ(DoorTexts::of(0).gateTitle, DoorTexts::of(2).gateTitle) << "unknown codes get English";
    EXPECT_STREQ(DoorTexts::isoCode(3), "ar");
    EXPECT_STREQ(DoorTexts::isoCode(14), "en");
    EXPECT_EQ(DoorTexts::fill("Photo saved in {}", "Bilder"), "Photo saved in Bilder");
    EXPECT_EQ(DoorTexts::fill("no value", "x"), "no value");
}

}  // namespace
