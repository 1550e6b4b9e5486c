#include "engine/io/SafeFile.h"

#include <cerrno>
#include <algorithm>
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

bool SafeFile::writeAtomically(const std::string& path, const void* data, std::size_t size, std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return failed("no file name");
    if (isNonRegular(path)) return failed("not a regular file");
    const fs::path folder = fs::path(path).parent_path();
    const std::string temp = path + ".tmp";
    // O_EXCL after removing a stale one: never write through a link or a device left at that name.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed(std::strerror(errno));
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
    if (problem == 0 && std::rename(temp.c_str(), path.c_str()) != 0) problem = errno;
    if (problem != 0) {
        ::unlink(temp.c_str());
        return failed(std::strerror(problem));
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
