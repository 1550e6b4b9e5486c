// Where the hosts find things on this machine: the resource folder, the user's settings folder
// and pictures folder. Only the hosts know about the file system layout of a desktop.
#pragma once

#include <string>

class HostPaths {
public:
    // The folder holding the running executable ("" if it cannot be told).
    static std::string executableDir();
    // resourceDirFor(executableDir(), the build tree's resource folder).
    static std::string resourceDir();
    // The first folder that exists of: "resources" in `exeDir` (a build moved as one folder), the
    // installed resource folder relative to `exeDir` (bin/ -> ../share/marivellonza), else `fallback`.
    static std::string resourceDirFor(const std::string& exeDir, const std::string& fallback);
    // $XDG_CONFIG_HOME/marivellonza, or ~/.config/marivellonza.
    static std::string configDir();
    // $XDG_PICTURES_DIR, or ~/Pictures.
    static std::string picturesDir();
    // Creates the folder and its parents; false when it cannot.
    static bool makeDirs(const std::string& dir);
};
