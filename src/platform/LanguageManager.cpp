/*
 * Turns a language code into a file name, loads that file's entries into a table in memory and
 * answers text lookups from it. A switch runs in a fixed order: the code becomes current,
 * readLanguage builds the file name from it and refills the table, and LocalManager stores the
 * choice last. Lookups never touch the disk, so they find nothing until a load has run.
 */
#include "platform/LanguageManager.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "platform/SDKManager.h"
#include "state/LocalManager.h"

namespace {
// The position is the code minus one, so reordering entries would change what an already stored
// code selects. A new entry also needs the limit of 13 raised in fileNamePart and isKnown.
const char* const kNameParts[] = {"zhongwen", "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                  "eyu",      "fayu",   "hanyu",   "riyu",      "taiyu",     "deyu"};
}  // namespace

LanguageManager* LanguageManager::getInstance() {
    return engine::singleton<LanguageManager>([] { return new LanguageManager(); });
}

std::string LanguageManager::fileNamePart(LANGUAGE_TYPE language) {
    if (language < 1 || language > 13) return "";
    return kNameParts[language - 1];
}

std::string LanguageManager::fileName(LANGUAGE_TYPE language) {
    return "language/language_" + fileNamePart(language) + ".xml";
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    if (language == 0) {
        // Not chosen yet: the device answers, and its answer comes back here (no usable answer
        // changes nothing).
        SDKManager::getInstance()->getLanguage();
        // If the device's answer already came back with a usable code, the table is loaded and
        // this second read is skipped.
        if (!_loaded) readLanguage();
        return;
    }
    if (!isKnown(language)) {
        engine::Log::write("language", "language code " + std::to_string(language) + " is not one of 1 to 13; " +
                                           fileNamePart(_currentLanguage) + " (" + std::to_string(_currentLanguage) +
                                           ") stays, nothing stored");
        if (!_loaded) readLanguage();
        return;
    }
    _currentLanguage = language;
    readLanguage();
    LocalManager::getInstance()->writeLocal_Language();
}

void LanguageManager::readLanguage() {
    // Set before the load, so a file that cannot be read still counts as loaded: code 0 or an
    // unknown code does not try it again, while choosing a known code does.
    _loaded = true;
    _table.clear();
    std::optional<engine::PlistValue> root = engine::PropertyList::load(fileName(_currentLanguage));
    if (!root) return;  // logged by the reader; every text is empty
    _table = root->asArray();
    // A text longer than any label sets is cut here, once, with the id that was too long.
    for (engine::PlistValue& entry : _table) {
        const engine::PlistValue& info = entry["info"];
        // The limit counts bytes, not characters, and a text of exactly kMaxTextBytes stays whole.
        if (info.type() != engine::PlistValue::Type::String || info.asString().size() <= engine::Label::kMaxTextBytes)
            continue;
        engine::PlistValue::Dict fields = entry.asDict();
        const std::string text = info.asString();
        fields["info"] = engine::PlistValue::makeString(engine::Utf8::prefix(text, engine::Label::kMaxTextBytes));
        engine::Log::write("language", fileName(_currentLanguage) + ": the text \"" + entry["id"].asString() + "\" of " +
                                           std::to_string(text.size()) + " bytes is cut to " +
                                           std::to_string(engine::Label::kMaxTextBytes));
        entry = engine::PlistValue::makeDict(std::move(fields));
    }
}

std::string LanguageManager::getInfo(const std::string& id, const std::string& key) const {
    for (const engine::PlistValue& entry : _table) {
        const engine::PlistValue& entryId = entry["id"];
        if (entryId.type() != engine::PlistValue::Type::String || entryId.asString() != id) continue;
        const engine::PlistValue& value = entry[key];
        // The search goes on, so of two entries with the same id, the second answers when the
        // first lacks the key.
        if (value.isNull()) continue;  // an entry without the key does not count
        return value.asString();
    }
    return "";
}
