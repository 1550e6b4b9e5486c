// Reading and writing whole files without trusting what is at the path.
//
// Every reader of the engine and the hosts (resources, the settings store, scripts, platform
// answers) reads through read(): only a regular file is opened for reading (a folder, a FIFO or a
// device such as /dev/zero is refused without blocking), and a file larger than the caller's limit
// is refused before it is read. Every writer of a file the player keeps (settings, photos,
// screenshots, dumps) writes through writeAtomically(): a failed write leaves what was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class SafeFile {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };

    // Sizes the readers allow: far above any real file, far below what could exhaust memory.
    static constexpr std::size_t kMaxResourceBytes = 64u << 20;  // pictures, scene files, plists
    static constexpr std::size_t kMaxTextBytes = 16u << 20;      // settings, scripts, platform files

    // ---- reading --------------------------------------------------------------------------------
    // The whole regular file at `path` into `out` when it holds at most `maxBytes` bytes.
    static Status read(const std::string& path, std::size_t maxBytes, std::string& out);
    // Whether `path` names something that exists but is not a regular file (a folder, a FIFO, a device).
    static bool isNonRegular(const std::string& path);
    // What is at `path` when it is not a regular file, for a log line: "a folder", "a FIFO",
    // "a device", "a socket"; "" for a regular file or nothing at all.
    static std::string nonRegularKind(const std::string& path);
    // A few words for a log line: "not found", "not a regular file", "larger than 16 MiB", ...
    static std::string describe(Status status, std::size_t maxBytes);
    // Why `path` gave Status::Unreadable, for a log line: "a loop of symbolic links", "Permission denied".
    static std::string explainUnreadable(const std::string& path);

    // ---- writing --------------------------------------------------------------------------------
    // Replaces `path` with `size` bytes so that a failure or a crash at any moment leaves the old
    // file or the new one: written to a new "<path>.tmp-XXXXXX" in the same folder, synced, renamed
    // over the target, and the folder synced; temporary files that killed writes left are removed
    // after a write succeeds. The folder must exist. A symbolic link is written through: the file at
    // the end of its links is replaced and the link stays. On failure the target is untouched, the
    // temporary file is removed and `error` (if given) says why, naming the file. A target that
    // exists and is not a regular file (a device, a FIFO, a folder) is never replaced.
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size,
                                std::string* error = nullptr);
    static bool writeAtomically(const std::string& path, const std::string& text, std::string* error = nullptr) {
        return writeAtomically(path, text.data(), text.size(), error);
    }
};

}  // namespace engine
