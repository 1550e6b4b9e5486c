// Resource lookup: a resource root, the default search path (the root itself) plus appended
// ones, and reading files by resource name.
//
// A plain name ("click_btn.mp3") is tried under each search path in order ("", then e.g.
// "common", "sound", "particle"); the first existing file wins. A name that would reach outside the
// resource root (an absolute path is not a name; ".." that climbs above the root) is refused with a
// log line, and a refused name is never opened. Absolute paths are accepted as they are, for files
// the game itself wrote or the platform named (a photo path); they are never built from resource
// names. Only regular files are found and read, up to SafeFile::kMaxResourceBytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // ---- where resources are ------------------------------------------------------------------
    // The folder every resource name is relative to (default: the working directory).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _root; }
    // Appends a search path (relative to the root) behind the existing ones; duplicates are ignored.
    void addSearchPath(const std::string& path);
    // The search paths in order; the first is always "" (the root itself).
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // ---- lookup -------------------------------------------------------------------------------
    // Whether `name` is a resource name: relative, and inside the resource folder once ".." is
    // applied. Names read from resource files (scene files, particle definitions) must be.
    static bool isResourceName(const std::string& name);
    // The full path of the first existing match, or "" when none (or when the name is refused).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Why fullPathForFilename(name) found nothing, for a log line: "file not found", or what stands at
    // the first search path instead of a file ("a folder, not a file", "a FIFO, not a file", ...).
    std::string whyNotFound(const std::string& name) const;
    // The whole file, or empty when it cannot be found or read (a file that is there but cannot be
    // read, or is too large, is logged).
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Tests only: back to the working directory and the default search path.
    void resetForTests();

private:
    FileUtils();
    std::string _root;
    std::vector<std::string> _searchPaths;
};

}  // namespace engine
