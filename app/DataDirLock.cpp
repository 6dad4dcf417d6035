#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataDirLock::~DataDirLock() {
    if (_fd >= 0) ::close(_fd);
}

std::optional<std::string> DataDirLock::Acquire(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder that already has the file can still be locked through a read handle.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A folder nobody can write to cannot be shared by two writers either.
        if (errno == EACCES || errno == EROFS) return std::nullopt;
        return "clearway: cannot create the lock file " + file.string() + ": " + std::strerror(errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return "clearway is already running on " + dir.string();
        return "clearway: cannot lock " + file.string() + ": " + std::strerror(err);
    }
    if (_fd >= 0) ::close(_fd);
    _fd = fd;
    return std::nullopt;
}

}  // namespace app
