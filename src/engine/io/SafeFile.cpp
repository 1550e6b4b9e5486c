#include "engine/io/SafeFile.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

SafeFile::Status SafeFile::read(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer must not wait; it is refused just below.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    // ENOTDIR means that a part of the path is a file and not a folder, so nothing can exist
    // there: it counts as missing, not as unreadable.
    if (file.fd < 0) return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Status::Unreadable;
    if (!S_ISREG(info.st_mode)) return Status::NotRegular;
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) return Status::TooLarge;
    try {
        out.reserve(static_cast<std::size_t>(info.st_size));
        // The file may grow while it is read: read up to one byte past the limit, never more.
        char chunk[64 * 1024];
        for (;;) {
            // out holds at most maxBytes here, so room is at least 1 and a result of 0 means the
            // end of the file. With a limit of 10 and 10 bytes held, room is 1, and one more byte
            // gives TooLarge.
            const std::size_t room = std::min(sizeof chunk, maxBytes + 1 - out.size());
            const ssize_t n = ::read(file.fd, chunk, room);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.clear();
                return Status::Unreadable;
            }
            if (n == 0) break;
            out.append(chunk, static_cast<std::size_t>(n));
            if (out.size() > maxBytes) {
                out.clear();
                return Status::TooLarge;
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a file over the limit, and out is left empty as
        // after the other failures.
        out.clear();
        return Status::TooLarge;
    }
    return Status::Ok;
}

bool SafeFile::isNonRegular(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::string SafeFile::nonRegularKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a regular file";
}

std::string SafeFile::describe(Status status, std::size_t maxBytes) {
    switch (status) {
        case Status::Ok: return "read";
        case Status::Missing: return "not found";
        case Status::NotRegular: return "not a regular file";
        case Status::TooLarge: return "larger than " + std::to_string(maxBytes >> 20) + " MiB";
        case Status::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

namespace {

// The file a write to `path` replaces: `path` itself, or, when it is a symbolic link, the file at the
// end of its chain of links (which need not exist yet), so that a link the player or a developer
// made keeps pointing where it did. False with `error` set for a loop of links.
bool finalTarget(const std::string& path, std::string& target, std::string& error) {
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code failed;
        const fs::file_status status = fs::symlink_status(at, failed);
        if (failed || !fs::is_symlink(status)) {
            target = at.string();
            return true;
        }
        const fs::path next = fs::read_symlink(at, failed);
        if (failed) {
            error = "\"" + at.string() + "\": " + failed.message();
            return false;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = "\"" + path + "\" is a loop of symbolic links";
    return false;
}

// Removes what killed writes left beside `target`: regular files named "<target>.tmp-" + 6
// characters (the next write's own temporary file is already renamed away).
void removeStaleTemporaries(const std::string& target) {
    const fs::path file = target;
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code failed;
    fs::directory_iterator entries(file.parent_path().empty() ? fs::path(".") : file.parent_path(), failed);
    for (; !failed && entries != fs::directory_iterator(); entries.increment(failed)) {
        const std::string name = entries->path().filename().string();
        std::error_code ignored;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            fs::is_regular_file(fs::symlink_status(entries->path(), ignored)))
            fs::remove(entries->path(), ignored);
    }
}

}  // namespace

bool SafeFile::writeAtomically(const std::string& path, const void* data, std::size_t size, std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return failed("no file name");
    if (isNonRegular(path)) return failed("not a regular file");
    std::string target, why;
    if (!finalTarget(path, target, why)) return failed(why);
    // A name of its own in the target's folder (so the rename stays on one file system): whatever
    // else sits at "<target>.tmp" (a folder, another writer's file) cannot block the write, and
    // O_EXCL never writes through a link or a device left at the name.
    std::string temp = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed("cannot create a temporary file beside \"" + target + "\": " + std::strerror(errno));
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);  // mkstemp makes 0600
    int problem = 0;
    std::size_t written = 0;
    const char* bytes = static_cast<const char*>(data);
    while (problem == 0 && written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) problem = n < 0 ? errno : ENOSPC;
        else written += static_cast<std::size_t>(n);
    }
    if (problem == 0 && ::fsync(fd) != 0) problem = errno;
    if (::close(fd) != 0 && problem == 0) problem = errno;
    if (problem != 0) {
        ::unlink(temp.c_str());
        return failed("\"" + temp + "\": " + std::strerror(problem));
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        problem = errno;
        ::unlink(temp.c_str());
        return failed("cannot rename \"" + temp + "\" to \"" + target + "\": " + std::strerror(problem));
    }
    const fs::path folder = fs::path(target).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    removeStaleTemporaries(target);
    return true;
}

std::string SafeFile::explainUnreadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return "cannot be read";
    }
    if (errno == ELOOP) return "a loop of symbolic links";
    return std::strerror(errno);
}

}  // namespace engine
