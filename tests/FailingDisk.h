// A disk that refuses to open one database file, or its write-ahead log, with a chosen SQLite
// error: a full disk, a failing disk, a permission the file lacks. While one lives it is the
// default way SQLite reaches files, so a store opened meanwhile meets the failure as it would
// on a real machine; every other file opens as usual.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

class FailingDisk {
  public:
    enum class Part { Database, WriteAheadLog };

    FailingDisk(const std::filesystem::path& file, Part part, int code) {
        target_ = file.string() + (part == Part::WriteAheadLog ? "-wal" : "");
        code_ = code;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-disk";
        vfs_.pAppData = this;
        vfs_.xOpen = [](sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags,
                        int* outFlags) {
            auto* self = static_cast<FailingDisk*>(vfs->pAppData);
            if (name && self->target_ == name) {
                f->pMethods = nullptr;  // nothing to close
                return self->code_;
            }
            return self->real_->xOpen(self->real_, name, f, flags, outFlags);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

  private:
    std::string target_;
    int code_ = SQLITE_IOERR;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
