/*
 * Maps resource names to regular files below one root folder and reads them whole. A relative name
 * is checked by its text alone, then tried under the search paths in order until one gives a file.
 * Reading goes through the same lookup. The root and the search paths belong to the shared
 * instance, so results depend on the setup done before the lookup.
 */
#include "engine/storage/FileUtils.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/SafeFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Whether a relative name stays inside its base once "." and ".." are applied.
bool staysInside(const std::string& name) {
    // Counts folders below the base. "a/../b" goes 1, 0, 1 and passes, while "a/../../b" goes 1,
    // 0, -1 and fails. The test must come at each step, because "../a" would end at 0 again. The
    // disk is not consulted, so symbolic links are not resolved.
    int depth = 0;
    for (const fs::path& part : fs::path(name)) {
        const std::string p = part.string();
        if (p == "..") {
            if (--depth < 0) return false;
        } else if (p != "." && !p.empty() && p != "/") {
            ++depth;
        }
    }
    return true;
}

// The error_code overload keeps a missing or inaccessible path from throwing; it simply counts as
// no file.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    return singleton<FileUtils>([] { return new FileUtils(); });
}

FileUtils::FileUtils() { resetForTests(); }

void FileUtils::resetForTests() {
    _root = ".";
    _searchPaths = {""};
}

bool FileUtils::isResourceName(const std::string& name) {
    return !name.empty() && !fs::path(name).is_absolute() && staysInside(name);
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // Kept absolute: a full path made from a relative root would itself read as a resource name
    // (relative to the root once more) wherever it is handed on, and nothing would be found.
    std::error_code noWorkingFolder;
    const fs::path absolute = fs::absolute(dir.empty() ? "." : dir, noWorkingFolder);
    // If the working folder cannot be determined, the root stays as it was given, possibly
    // relative.
    _root = noWorkingFolder ? (dir.empty() ? "." : dir) : absolute.lexically_normal().string();
}

void FileUtils::addSearchPath(const std::string& path) {
    // Duplicates are compared as text, so "sound" and "sound/" count as two paths.
    for (const std::string& existing : _searchPaths)
        if (existing == path) return;
    if (!staysInside(path) || fs::path(path).is_absolute()) {
        Log::write("files", "search path \"" + path + "\" leaves the resource folder; ignored");
        return;
    }
    _searchPaths.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) return isRegularFile(asGiven) ? name : "";
    if (!staysInside(name)) {
        Log::write("files", "resource name \"" + name + "\" leaves the resource folder; refused");
        return "";
    }
    for (const std::string& searchPath : _searchPaths) {
        // Only the name was checked above. That is enough because addSearchPath admits no path
        // that climbs out, and joining two parts that both stay inside stays inside too.
        const fs::path candidate = searchPath.empty() ? fs::path(_root) / name : fs::path(_root) / searchPath / name;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return "";
}

std::string FileUtils::whyNotFound(const std::string& name) const {
    if (!isResourceName(name) && !fs::path(name).is_absolute()) return "file not found (outside the resource folder)";
    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute()) candidates.emplace_back(name);
    else
        for (const std::string& searchPath : _searchPaths)
            candidates.push_back(searchPath.empty() ? fs::path(_root) / name : fs::path(_root) / searchPath / name);
    // Follows the same order as fullPathForFilename, so the reason names the first thing that
    // stood where a file was wanted.
    for (const fs::path& candidate : candidates) {
        const std::string kind = SafeFile::nonRegularKind(candidate.string());
        if (!kind.empty()) return kind + ", not a file";
    }
    return "file not found";
}

// A name that is merely not found returns empty without a log line here; a file that was found but
// could not be read is logged.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return "";
    std::string text;
    const SafeFile::Status status = SafeFile::read(path, SafeFile::kMaxResourceBytes, text);
    if (status != SafeFile::Status::Ok)
        Log::write("files", "\"" + name + "\" is " + SafeFile::describe(status, SafeFile::kMaxResourceBytes) +
                                "; not read");
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string text = getStringFromFile(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace engine
