// The language file as it is read: a damaged file with a text far longer than any label sets is
// cut where it is read, with a log line naming the text, and the other texts are untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"

namespace fs = std::filesystem;

namespace {

TEST(LanguageFile, ATextOfAMillionCharactersIsCutWhereItIsReadWithALogLine) {
    const fs::path root = fs::path(::testing::TempDir()) / ("mv-language-" + std::to_string(::getpid()));
    fs::create_directories(root / "language");
    const std::string huge(1000000, 'x');
    std::ofstream(root / "language" / "language_yingyu.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>"
        << "<dict><key>id</key><string>duihua1_1</string><key>info</key><string>Hello!</string></dict>"
        << "<dict><key>id</key><string>duihua1_2</string><key>info</key><string>" << huge << "</string></dict>"
        << "</array></plist>\n";
    engine::FileUtils::getInstance()->setResourceRoot(root.string());
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });

    LanguageManager* language = LanguageManager::getInstance();
    ASSERT_EQ(language->getCurrentLanguage(), 2);  // English, from language_yingyu.xml
    language->readLanguage();
    engine::Log::setSink(previous);

    EXPECT_EQ(language->getInfo("duihua1_1", "info"), "Hello!");
    EXPECT_EQ(language->getInfo("duihua1_2", "info"), huge.substr(0, engine::Label::kMaxTextBytes));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "language: language/language_yingyu.xml: the text \"duihua1_2\" of 1000000 bytes is cut to 8192");

    engine::ResetRegistry::resetAll();
    engine::FileUtils::getInstance()->resetForTests();
    fs::remove_all(root);
}

}  // namespace
