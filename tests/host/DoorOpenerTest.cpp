// What the desktop's doors open: the privacy page of the language (English when that one is
// missing), the software centre's page where the installed AppStream metadata names the game
// (else the project's page, also when no software centre takes the address), the photo as one
// argument of the mail command whatever its name; a command that fails is reported.
#include "host/DoorOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DesktopUnderXvfb.h"
#include "HostProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(DoorOpener, TheStoreAddressComesFromTheInstalledMetadata) {
    const std::string dir = hosttest::freshDir("mv-doors");
    struct Case {
        const char* what;
        const char* xml;  // nullptr: no file
        const char* address;
    };
    const Case cases[] = {
        {"no metadata installed", nullptr, "https://marivellonza.org/"},
        {"the game's id", "<component><id>org.marivellonza.Marivellonza</id></component>",
         "appstream://org.marivellonza.Marivellonza"},
        {"no id, a homepage", "<component><url type=\"bugtracker\">https://b/</url><url type=\"homepage\">https://h/</url></component>",
         "https://h/"},
        {"an empty id", "<component><id></id></component>", "https://marivellonza.org/"},
        {"broken XML", "<component><id>x</i", "https://marivellonza.org/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = dir + "/" + std::to_string(n++) + ".xml";
        if (c.xml) std::ofstream(file) << c.xml;
        EXPECT_EQ(DoorOpener::storeAddressFrom(file), c.address) << c.what;
    }
    // Installed, the metadata lies in ../metainfo from the resource folder.
    fs::create_directories(dir + "/share/marivellonza");
    fs::create_directories(dir + "/share/metainfo");
    std::ofstream(dir + "/share/metainfo/org.marivellonza.Marivellonza.metainfo.xml")
        << "<component><id>org.marivellonza.Marivellonza</id></component>";
    EXPECT_EQ(DoorOpener(dir + "/share/marivellonza").storeAddress(), "appstream://org.marivellonza.Marivellonza");
}

TEST(DoorOpener, ThePrivacyPageIsTheLanguagesOrTheEnglishOne) {
    const std::string dir = hosttest::freshDir("mv-doors");
    fs::create_directories(dir + "/privacy");
    std::ofstream(dir + "/privacy/en.html") << "en";
    std::ofstream(dir + "/privacy/fr.html") << "fr";
    DoorOpener opener(dir);
    EXPECT_EQ(opener.privacyPage(9), dir + "/privacy/fr.html");
    EXPECT_EQ(opener.privacyPage(13), dir + "/privacy/en.html") << "no German page here";
    EXPECT_EQ(opener.privacyPage(0), dir + "/privacy/en.html");
    EXPECT_EQ(opener.command(Door::Privacy, 9, ""), (std::vector<std::string>{"xdg-open", dir + "/privacy/fr.html"}));
    const std::string photo = dir + "/my \"photo\"; rm -rf x.png";
    EXPECT_EQ(opener.command(Door::Mail, 2, photo),
              (std::vector<std::string>{"xdg-email", "--subject", "Marivellonza", "--attach", photo}));
}

TEST(DoorOpener, AFailedCommandIsReportedAndTheStoreFallsBackToTheProjectPage) {
    const std::string dir = hosttest::freshDir("mv-doors");
    // An opener that knows no software centre (xdg-open's "no tool" exit for appstream://) and
    // opens everything else; no mail program at all.
    fs::create_directories(dir + "/bin");
    std::ofstream(dir + "/bin/xdg-open") << "#!/bin/sh\necho \"$*\" >> '" << dir << "/opened.txt'\n"
                                         << "case \"$1\" in appstream:*) exit 3;; esac\n";
    fs::permissions(dir + "/bin/xdg-open", fs::perms::owner_all);
    fs::create_directories(dir + "/share/marivellonza");
    fs::create_directories(dir + "/share/metainfo");
    std::ofstream(dir + "/share/metainfo/org.marivellonza.Marivellonza.metainfo.xml")
        << "<component><id>org.marivellonza.Marivellonza</id></component>";
    const std::string path = std::getenv("PATH");
    setenv("PATH", (dir + "/bin:/usr/bin:/bin").c_str(), 1);
    DoorOpener opener(dir + "/share/marivellonza");
    std::vector<Door> failed;
    opener.setFailureHandler([&](Door door) { failed.push_back(door); });

    opener.open(Door::More, 2, "");
    EXPECT_TRUE(hosttest::eventually([&] {
        opener.poll();
        return hosttest::readFile(dir + "/opened.txt").find("https://marivellonza.org/") != std::string::npos;
    }));
    EXPECT_EQ(hosttest::readFile(dir + "/opened.txt"),
              "appstream://org.marivellonza.Marivellonza\nhttps://marivellonza.org/\n");
    EXPECT_TRUE(failed.empty());

    // No xdg-email on this PATH: reported at once.
    setenv("PATH", (dir + "/bin").c_str(), 1);
    opener.open(Door::Mail, 2, dir + "/photo.png");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(failed, std::vector<Door>{Door::Mail});
}

}  // namespace
