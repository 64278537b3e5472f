#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

namespace {

// O_NOFOLLOW: a link in the lock file's place would have the game create files elsewhere.
// O_NONBLOCK: a FIFO in its place must not hold the game up waiting for a writer.
int OpenLockFile(const std::filesystem::path& file, int flags) {
    return ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return;
    const auto file = dir / kFileName;
    fd_ = OpenLockFile(file, O_RDWR | O_CREAT);
    // A lock is taken on a read-only descriptor just as well, for a directory we may not write.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        fd_ = OpenLockFile(file, O_RDONLY);
        // No lock file and no right to create one: nothing can be saved here either.
        if (fd_ < 0 && errno == ENOENT) return;
    }
    if (fd_ < 0) {
        const std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        throw std::runtime_error("cannot lock the data directory: '" + file.string() + "' (" + why +
                                 ")");
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        throw std::runtime_error("another game is running on the data directory '" + dir.string() +
                                 "'; close it first or use another --data-dir");
    }
    throw std::runtime_error("cannot lock the data directory '" + dir.string() + "' (" +
                             std::strerror(err) + ")");
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::HeldByAGame(const std::filesystem::path& dir) {
    const int fd = OpenLockFile(dir / kFileName, O_RDONLY);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also drops the shared lock, so a game can still start
    return held;
}

}  // namespace app
