// The lock a running game holds on its data directory, so that a second copy of the game on the
// same saved state refuses to start instead of quietly overwriting the first one's progress. It
// is an advisory flock on a file in the directory: the kernel drops it when the process ends,
// however it ends, so even kill -9 never leaves a stale lock behind.
#pragma once

#include <filesystem>

namespace app {

class DataDirLock {
  public:
    static constexpr const char* kFileName = "checkpoint.lock";

    // Takes the lock on `dir`, creating the directory if need be. Throws std::runtime_error with
    // a message for the player when another game holds it or the lock file cannot be used. A
    // directory that cannot be created at all is not locked: nothing can be saved there, and
    // the store says so.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // True when a running game holds the lock on `dir`. Creates nothing.
    static bool HeldByAGame(const std::filesystem::path& dir);

  private:
    int fd_ = -1;
};

}  // namespace app
