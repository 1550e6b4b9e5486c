// The key/value settings store: typed values (bool, int, float, string) by key, kept in one file.
//
// Every set writes the whole file atomically (a temporary file in the same folder, flushed and
// synced, then renamed over the old one), so a process killed at any moment leaves either the old
// or the new file. Changes that belong together (a payment and the flag of what it bought) are made
// inside a Group and reach the file in one such write. The file is written compactly (one entry a
// line) and never larger than the reader accepts: a write that would be is refused, the old file
// stays and the refusal is logged. A file that cannot be read (not JSON, nested too deep, too
// large, another format or version, a field of the wrong JSON type) is moved aside as
// "<file>.corrupt-<n>" (never deleted), logged once, and the defaults apply. A path that is not a
// regular file (a device, a FIFO) is neither read nor replaced. A stored value of another type than
// asked for, or out of the asked type's range, gives the default and is logged once per key; a
// number too large for any type (1e400) drops that one entry at the load. The format is in
// docs/settings-file.md.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    // ---- the file -----------------------------------------------------------------------------
    // Chooses the file and loads it (a missing file is an empty store). Empty: memory only.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return _path; }
    // Writes the store now. Every set already does; this retries after a failed write.
    void flush();

    // ---- values ---------------------------------------------------------------------------------
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key, float defaultValue);
    std::string getStringForKey(const char* key, const std::string& defaultValue);
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // ---- grouped changes ---------------------------------------------------------------------------
    // While a Group lives, sets change the values in memory only; when the outermost Group ends the
    // file is written once, with every change made inside it, if anything changed. Groups nest, and
    // leaving a scope early (a return) ends its Group like any other way out:
    //
    //   { UserDefault::Group trade;  wallet.spend(price);  stock.markOwned(item); }  // one write
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };

    // Tests only: an empty store in memory.
    void resetForTests();
    // Tests only: called just before each write of the file (with the count of writes so far,
    // from 1), for example to count writes or to kill the process at one of them. Empty: none.
    void setBeforeWriteForTests(std::function<void(int)> hook) { _beforeWrite = std::move(hook); }

private:
    UserDefault() = default;
    void load();
    void setAside(const std::string& why);
    void report(const char* key, const std::string& problem);
    void set(const char* key, const char* type, nlohmann::json value);
    std::string serialize() const;
    const nlohmann::json* find(const char* key, const char* type);

    std::string _path;
    std::map<std::string, nlohmann::json> _values;  // key -> {"type": ..., "value": ...}
    std::set<std::string> _reportedKeys;
    bool _dirty = false;                 // the last write failed: the file is behind memory
    bool _frozen = false;                // the path holds something never to be replaced
    bool _reportedWriteFailure = false;  // a failed write is logged once per file
    int _groupDepth = 0;                 // Groups alive
    bool _groupChanged = false;          // a set inside them changed a value
    int _writes = 0;                     // writes of the file since the start, for the test hook
    std::function<void(int)> _beforeWrite;
};

}  // namespace engine
