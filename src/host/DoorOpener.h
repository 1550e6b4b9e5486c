// The doors out of the game on a Linux desktop, opened with the desktop's standard commands:
//
//   Privacy  xdg-open <resources>/privacy/<language>.html    the policy shipped with the game
//   More     xdg-open appstream://<id>                       the game's page in the software centre,
//   Rate     (the same)                                      when its AppStream metadata is installed;
//                                                            else (or when nothing opens that) the
//                                                            project's web page
//   Mail     xdg-email --subject Marivellonza --attach <photo>
//
// The commands are started without a shell (the photo's path is one argument, whatever it holds)
// and found through PATH. They run on their own; poll() reaps the finished ones each frame and
// reports a door that failed (the command is missing, or it says nothing could open the address).
// What the window then says is DoorKeeper's business.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

enum class Door { Privacy, More, Rate, Mail };

class DoorOpener {
public:
    static constexpr const char* kAppId = "org.marivellonza.Marivellonza";
    static constexpr const char* kProjectPage = "https://marivellonza.org/";

    // `resourceDir` is the game's resource folder; an installed game's AppStream metadata lies in
    // ../metainfo from it.
    explicit DoorOpener(std::string resourceDir);

    // ---- addresses ----------------------------------------------------------------------------
    // The privacy page of the game's `language` code (the English one when that page is missing).
    std::string privacyPage(int language) const;
    // The software centre's address of the game, or the project's page (see the table above).
    std::string storeAddress() const;
    // The same, from the AppStream metadata file `metainfo`: "appstream://<its id>" when the file
    // reads and names an id, else its homepage, else kProjectPage.
    static std::string storeAddressFrom(const std::string& metainfo);
    // The command line that opens `door` (`photo` is the picture to mail).
    std::vector<std::string> command(Door door, int language, const std::string& photo) const;

    // ---- running ------------------------------------------------------------------------------
    // Starts the command of `door`; a command that cannot start is reported at once.
    void open(Door door, int language, const std::string& photo);
    // Reaps the commands that have finished; call once a frame.
    void poll();
    // Called with a door whose command failed (after the project's page was tried for a
    // software-centre address).
    void setFailureHandler(std::function<void(Door)> handler) { _onFailure = std::move(handler); }

private:
    struct Running {
        pid_t pid;
        Door door;
        bool store;  // a software-centre address: the project's page is tried next
    };
    bool start(const std::vector<std::string>& argv, Door door, bool store);
    void failed(const Running& running);

    std::string _resourceDir;
    std::vector<Running> _running;
    std::function<void(Door)> _onFailure;
};
