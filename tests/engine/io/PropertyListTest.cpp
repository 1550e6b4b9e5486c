// The property-list reader: every value type, and clear errors for malformed files.
#include <gtest/gtest.h>

#include "engine/io/PropertyList.h"

using engine::PlistValue;
using engine::PropertyList;

namespace {

TEST(PropertyListRead, EveryValueType) {
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>120</integer>
  <key>angle</key><real>90.5</real>
  <key>on</key><true/><key>off</key><false/>
  <key>name</key><string>Zoë</string>
  <key>bytes</key><data>SGk=</data>
  <key>when</key><date>2026-01-01T00:00:00Z</date>
  <key>texts</key><array><dict><key>id</key><string>duihua1_1</string><key>info</key><string>Hello</string></dict></array>
</dict></plist>)";
    std::string error;
    std::optional<PlistValue> v = PropertyList::parse(text, &error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ((*v)["maxParticles"].asInteger(), 120);
    EXPECT_DOUBLE_EQ((*v)["angle"].asReal(), 90.5);
    EXPECT_TRUE((*v)["on"].asBoolean());
    EXPECT_FALSE((*v)["off"].asBoolean(true));
    EXPECT_EQ((*v)["name"].asString(), "Zoë");
    EXPECT_EQ((*v)["bytes"].asData(), (std::vector<uint8_t>{'H', 'i'}));
    EXPECT_EQ((*v)["when"].asString(), "2026-01-01T00:00:00Z");
    ASSERT_EQ((*v)["texts"].asArray().size(), 1u);
    EXPECT_EQ((*v)["texts"].asArray()[0]["info"].asString(), "Hello");
    EXPECT_TRUE((*v)["absent"].isNull());
    EXPECT_EQ((*v)["name"].asInteger(-1), -1);
}

TEST(PropertyListRead, MalformedFilesNameTheLineOfTheFault) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"<plist><dict><key>a</key><integer>1</integer>", "line"},
        {"<plist><dict>\n<key>a</key>\n<integer>x</integer></dict></plist>", "line 3"},
        {"<plist><dict><string>a</string></dict></plist>", "<key>"},
        {"<plist><dict><key>a</key></dict></plist>", "no value"},
        {"<plist><dict><key>a</key><blob/></dict></plist>", "blob"},
        {"<plist></plist>", "no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
