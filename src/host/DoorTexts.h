// The few words the desktop window itself shows around the doors out of the game (the grown-up
// check, the quit question, the photo and mail notices), in the game's thirteen languages.
//
// Languages are the game's codes (1 Chinese ... 13 German); any other code gets English. Texts
// with "{}" take one value (the numbers to tap, a folder name) in its place.
#pragma once

#include <string>

struct DoorTexts {
    const char* gateTitle;     // "For grown-ups"
    const char* gateAsk;       // "Tap the numbers: {}"
    const char* digits[9];     // the words for 1..9, as a grown-up reads them
    const char* separator;     // between the words of gateAsk
    const char* quitAsk;       // "Close the game?"
    const char* photoSaved;    // "Photo saved in {}"
    const char* photoFailed;   // the photo could not be written
    const char* noMail;        // "No mail program ... The photo is in {}."
    const char* openFailed;    // the desktop had nothing to open a page or a file with

    // The texts of `language`; English for a code outside 1..13.
    static const DoorTexts& of(int language);
    // `text` with its first "{}" replaced by `value` (unchanged when it has none).
    static std::string fill(const std::string& text, const std::string& value);
    // The ISO 639 code of `language` ("zh" ... "de"; "en" outside 1..13): the name of its
    // privacy page.
    static const char* isoCode(int language);
};
