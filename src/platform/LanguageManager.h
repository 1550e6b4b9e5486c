// The current language (codes 1..13, 0 = not chosen) and its table of texts.
//
// Texts live in "language/language_<name>.xml", a property list whose root is an array of
// dictionaries with the keys "id" and "info". A code outside 1..13 (from the device or from the
// settings file) is no usable answer: it is logged, never made current nor stored, and the texts
// of the language already current (English on a first start) are used. A text longer than a label sets
// (engine::Label::kMaxTextBytes) is logged and cut when the file is read.
#pragma once

#include <string>
#include <vector>

#include "engine/io/PropertyList.h"

using LANGUAGE_TYPE = int;

class LanguageManager {
public:
    static LanguageManager* getInstance();

    LANGUAGE_TYPE getCurrentLanguage() const { return _currentLanguage; }
    // A code in 1..13 becomes current, its texts load and it is stored; 0 asks the device; any
    // other code is logged and changes nothing. Either way, when no texts were loaded yet, the
    // current language's load.
    void setCurrentLanguage(LANGUAGE_TYPE language);
    static bool isKnown(LANGUAGE_TYPE language) { return language >= 1 && language <= 13; }
    // Loads the current language's file, replacing the table.
    void readLanguage();
    // The text under `key` of the first entry whose "id" is `id`; "" when none.
    std::string getInfo(const std::string& id, const std::string& key) const;

    // "zhongwen" for 1 ... "deyu" for 13; "" for any other code.
    static std::string fileNamePart(LANGUAGE_TYPE language);
    static std::string fileName(LANGUAGE_TYPE language);

private:
    LanguageManager() = default;
    LANGUAGE_TYPE _currentLanguage = 2;
    std::vector<engine::PlistValue> _table;
    bool _loaded = false;  // readLanguage() has run
};
