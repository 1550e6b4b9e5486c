// The lines at the top of a headless script that set up the run before the game starts, so that a
// script carries everything that shapes its run (a recording made in the window begins with them):
//
//   size WxH             the window size in pixels (as --size)
//   seed N               the game's random seed (as --seed)
//   method NAME [TEXT]   a platform helper method exists; TEXT, a JSON string such as "9", is the
//                        answer of a string method (as a --platform file)
//   settings {...}       the settings file the game finds at its start, as one line of JSON
//
// They come before every other command (comments and blank lines aside); what they set replaces
// the command line's value. Later in a script they are an error: the game has already started.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ScriptStart {
    std::optional<int> width, height;
    std::optional<unsigned> seed;
    std::map<std::string, std::string> methods;  // name -> answer ("" for a void method)
    std::optional<std::string> settings;         // the settings file's text

    // Whether `command` is one of the start lines.
    static bool isStartCommand(const std::string& command);
    // Reads one start line split into words (`line` is the whole line, for the JSON); false with
    // `error` set when it is malformed.
    bool readLine(const std::vector<std::string>& words, const std::string& line, std::string& error);
    // Reads the start lines at the top of `text`; false with `error` = "NAME:LINE: what".
    bool read(const std::string& text, const std::string& name, std::string& error);
};
