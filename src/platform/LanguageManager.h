// The current language (codes 1..13, 0 = not chosen) and its table of texts.
//
// Texts live in "language/language_<name>.xml", a property list whose root is an array of
// dictionaries with the keys "id" and "info". A code outside 1..13 has no name part, so its file
// does not exist and every text is empty. A text longer than a label sets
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
    // A non-zero code becomes current, its texts load and it is stored; 0 asks the device.
    void setCurrentLanguage(LANGUAGE_TYPE language);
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
};
