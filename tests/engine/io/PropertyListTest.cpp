// The property-list reader: every value type, and clear errors for malformed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/storage/FileUtils.h"

using engine::PlistValue;
using engine::PropertyList;

namespace {

// The tests feed property lists to the reader and check the typed values or the error text that
// come back. Most of them parse strings in memory, where a failure gives an empty optional and
// fills the caller's error string. The PropertyListLoad tests go through the shared FileUtils and
// a replaced log sink instead, so their fixture sets both up before each test and puts them back
// afterwards. Values are then read by key with conversions that fall back instead of failing.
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
    // The fallback is true here, so a false result can only come from the stored value.
    EXPECT_FALSE((*v)["off"].asBoolean(true));
    EXPECT_EQ((*v)["name"].asString(), "Zoë");
    EXPECT_EQ((*v)["bytes"].asData(), (std::vector<uint8_t>{'H', 'i'}));
    EXPECT_EQ((*v)["when"].asString(), "2026-01-01T00:00:00Z");
    ASSERT_EQ((*v)["texts"].asArray().size(), 1u);
    EXPECT_EQ((*v)["texts"].asArray()[0]["info"].asString(), "Hello");
    // An absent key gives a null value rather than an error, so a caller can look up first and
    // test afterwards.
    EXPECT_TRUE((*v)["absent"].isNull());
    // Text that is no number gives the caller's fallback.
    EXPECT_EQ((*v)["name"].asInteger(-1), -1);
}

TEST(PropertyListRead, MalformedFilesNameTheLineOfTheFault) {
    struct Case {
        const char* text;
        // A piece of text the error must contain; the rest of the wording is free to change.
        const char* mentions;
    } cases[] = {
        {"<plist><dict><key>a</key><integer>1</integer>", "line"},
        {"<plist><dict>\n<key>a</key>\n<integer>x</integer></dict></plist>", "line 3"},
        {"<plist><dict><string>a</string></dict></plist>", "<key>"},
        {"<plist><dict><key>a</key></dict></plist>", "no value"},
        {"<plist><dict><key>a</key><blob/></dict></plist>", "blob"},
        {"<plist></plist>", "no value"},
        {"<plist><data>SGk*</data></plist>", "base64"},
        {"<plist><real>1.5x</real></plist>", "not a number"},
        {"<plist><array/><array/></plist>", "more than one"},
        {"", "line"},
        // Damage a file can carry: truncation, numbers beyond 64 bits, nesting without end.
        {"<plist><dict><key>maxParticles</key><integ", "line 1"},
        {"<plist><integer>99999999999999999999</integer></plist>", "not an integer"},
        {"<plist><real>1e99999</real></plist>", "not a number"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(PropertyListRead, NestingBeyondTheLimitIsRefusedWithoutOverflowingTheStack) {
    std::string deep = "<plist>";
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    std::string error;
    EXPECT_FALSE(PropertyList::parse(deep, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // Nesting as deep as a real file could want still reads.
    std::string fine = "<plist>";
    for (int i = 0; i < 50; ++i) fine += "<array>";
    for (int i = 0; i < 50; ++i) fine += "</array>";
    EXPECT_TRUE(PropertyList::parse(fine + "</plist>", &error)) << error;
}

TEST(PropertyListRead, ValuesConvertBetweenTypesOrGiveTheFallback) {
    // Particle files write whole numbers as <integer> or <real> and colours as either; the reader of
    // a key should not care which.
    const auto v = PropertyList::parse(R"(<plist><dict>
        <key>i</key><integer>-7</integer><key>r</key><real>2.75</real><key>s</key><string> 42 </string>
        <key>sr</key><string>0.5</string><key>w</key><string>many</string><key>t</key><true/>
        <key>big</key><real>1e300</real><key>bigs</key><string>-1e300</string>
        <key>d</key><data>
          AAEC
          /w==
        </data></dict></plist>)");
    ASSERT_TRUE(v);
    const PlistValue& d = *v;
    EXPECT_EQ(d["i"].asInteger(), -7);
    EXPECT_DOUBLE_EQ(d["i"].asReal(), -7.0);
    EXPECT_EQ(d["i"].asString(), "-7");
    EXPECT_EQ(d["r"].asInteger(), 2);  // truncated
    EXPECT_EQ(d["r"].asString(), "2.75");
    // Blanks around a number are skipped when it is read as an integer, though the text form below
    // keeps them.
    EXPECT_EQ(d["s"].asInteger(), 42);
    EXPECT_EQ(d["s"].asString(), " 42 ");  // text kept as written
    EXPECT_DOUBLE_EQ(d["sr"].asReal(), 0.5);
    EXPECT_EQ(d["w"].asInteger(9), 9);
    EXPECT_EQ(d["big"].asInteger(9), 9);  // beyond 64 bits: no integer
    // The same limit holds for a number written as text, here on the negative side.
    EXPECT_EQ(d["bigs"].asInteger(9), 9);
    EXPECT_DOUBLE_EQ(d["w"].asReal(1.5), 1.5);
    EXPECT_TRUE(d["t"].asBoolean());
    EXPECT_EQ(d["t"].asInteger(), 1);
    EXPECT_EQ(d["t"].asString(), "true");
    EXPECT_EQ(d["d"].asData(), (std::vector<uint8_t>{0, 1, 2, 0xFF}));  // line breaks inside base64
    // Asking a scalar for its entries gives an empty container, and looking up a key in it gives
    // null. Code that walks a list of the wrong shape therefore finds nothing instead of failing.
    EXPECT_TRUE(d["i"].asDict().empty());
    EXPECT_TRUE(d["i"].asArray().empty());
    EXPECT_TRUE(d["i"]["nested"].isNull());
    EXPECT_TRUE(d["d"].asString().empty());
}

// The game's own files, read by resource name through the search paths.
class PropertyListLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The search paths and the resource root belong to a shared instance, so what an earlier
        // test set is cleared before new ones are added.
        files()->resetForTests();
        files()->setResourceRoot(std::string(MV_TEST_SOURCE_DIR) + "/assets");
        files()->addSearchPath("particle");
        // The sink joins tag and message as "tag: message", the form the checks below rely on. It
        // captures this, so it must not outlive the fixture.
        previous = engine::Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    }
    void TearDown() override {
        // Put back before the fixture is destroyed, because the replaced sink writes into its
        // logged member.
        engine::Log::setSink(previous);
        files()->resetForTests();
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::vector<std::string> logged;
    engine::Log::Sink previous;
};

TEST_F(PropertyListLoad, ALanguageTableIsAnArrayOfIdAndInfoStrings) {
    const auto table = PropertyList::load("language/language_fayu.xml");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->type(), PlistValue::Type::Array);
    ASSERT_GE(table->asArray().size(), 15u);
    std::map<std::string, std::string> texts;
    // Indexed by id, so the checks do not depend on the order of the entries. If an id occurred
    // twice, the later text would win.
    for (const PlistValue& entry : table->asArray()) texts[entry["id"].asString()] = entry["info"].asString();
    // A missing id makes the map insert an empty string, so the comparison fails with a readable
    // message.
    EXPECT_EQ(texts["duihua4_2"], "Tu as ");  // the blank before the coin count survives
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(texts["duihua1_1"].rfind("Bonjour", 0), 0u);
    EXPECT_NE(texts["duihua3_1"].find("\xC3\xA0"), std::string::npos);  // "à", UTF-8 as written
    EXPECT_TRUE(logged.empty());
}

TEST_F(PropertyListLoad, AParticleDefinitionIsADictOfNumbers) {
    const auto definition = PropertyList::load("chuxian/xiaoxing.plist");  // found through "particle"
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->type(), PlistValue::Type::Dict);
    EXPECT_GT((*definition)["maxParticles"].asInteger(), 0);
    EXPECT_GT((*definition)["particleLifespan"].asReal(), 0.0);
    EXPECT_FALSE((*definition)["textureFileName"].asString().empty());
    // Every other key is a number the emitter reads, whichever of <integer> and <real> it uses.
    for (const auto& [key, value] : definition->asDict()) {
        if (key == "textureFileName" || key == "textureImageData" || key == "configName") continue;
        // The stored type is checked, not asReal(), because the conversion would also accept a
        // number written as text.
        EXPECT_TRUE(value.type() == PlistValue::Type::Integer || value.type() == PlistValue::Type::Real) << key;
    }
}

TEST_F(PropertyListLoad, MissingAndMalformedFilesAreLoggedOnceByName) {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/mv-plist-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. The faulty integer stands on its third line, the line the log must
    // name.
    std::ofstream(dir + "/broken.plist") << "<plist><dict>\n<key>a</key>\n<integer>x</integer>\n</dict></plist>";
    files()->setResourceRoot(dir);
    // Four failed loads must leave two log lines, one for each file, so a file requested again and
    // again does not flood the log.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_FALSE(PropertyList::load("particle/nothing-here.plist"));
        EXPECT_FALSE(PropertyList::load("broken.plist"));
    }
    // This has to stop the test on a mismatch, since the lines below index both entries.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].rfind("plist: ", 0), 0u);
    EXPECT_NE(logged[0].find("nothing-here.plist"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("broken.plist"), std::string::npos) << logged[1];
    EXPECT_NE(logged[1].find("line 3"), std::string::npos) << logged[1];
    std::filesystem::remove_all(dir);
}

}  // namespace
