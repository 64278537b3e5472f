#include "engine/platform/DatabaseFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    if (std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm) == 0) return "unknown-time";
    return buf;
}

// Renames without ever replacing an existing file: an older set-aside save may be the only copy
// of someone's progress. Falls back to check-then-rename on file systems without NOREPLACE.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    if (PathExists(to)) {
        err = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

std::string NotARegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(p, ec);
    if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return {};
    return "'" + p.string() + "'" +
           (std::filesystem::is_symlink(st) ? " is a symbolic link" : " is not a regular file");
}

// The longest path handed to SQLite as it is: its limit of 512 bytes, with room for the
// "-journal" it appends.
constexpr size_t kLongestPlainPath = 500;

// Takes a name as it is given. Names under /proc/self/fd/ are short and reach the directory
// through the descriptor; resolving them, as SQLite's own does, would give the long path back.
int NameAsGiven(sqlite3_vfs*, const char* path, int size, char* out) {
    const size_t n = std::strlen(path);
    if (n + 1 > static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, path, n + 1);
    return SQLITE_OK;
}

// SQLite's own file system with NameAsGiven: registered once, used only when asked by name.
const char* DirectoryVfs() {
    static const char* const name = [] {
        static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
        vfs.zName = "checkpoint-directory";
        vfs.pNext = nullptr;
        vfs.xFullPathname = NameAsGiven;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

}  // namespace

DatabaseLocation::DatabaseLocation(const std::filesystem::path& file) : name_(file.string()) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file, ec);
    if (ec || absolute.native().size() <= kLongestPlainPath) return;
    const auto directory = absolute.parent_path();
    directory_ = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // Without the directory SQLite is handed the long path and says why it cannot open it.
    if (directory_ < 0) return;
    name_ = "/proc/self/fd/" + std::to_string(directory_) + "/" + absolute.filename().string();
    vfs_ = DirectoryVfs();
}

DatabaseLocation::~DatabaseLocation() {
    if (directory_ >= 0) ::close(directory_);
}

int DatabaseLocation::Open(sqlite3** db, int flags) const {
    return sqlite3_open_v2(name_.c_str(), db, flags, vfs_);
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path r = p;
    r += std::string(suffix);
    return r;
}

bool PathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool IsTransientDatabaseError(int sqliteCode) {
    switch (sqliteCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

std::string DatabaseFileProblem(const std::filesystem::path& file) {
    if (auto what = NotARegularFile(file); !what.empty()) return what;
    for (const char* c : kDatabaseCompanions) {
        if (auto what = NotARegularFile(WithSuffix(file, c)); !what.empty()) return what;
    }
    return {};
}

std::filesystem::path SetDatabaseAside(const std::filesystem::path& file, std::string& why,
                                       bool& companionsMoved) {
    companionsMoved = true;
    const std::string base = file.string() + ".damaged-" + TimeStamp();
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = PathExists(target);
        for (const char* c : kDatabaseCompanions)
            taken = taken || PathExists(WithSuffix(target, c));
        if (taken) continue;
        int err = 0;
        // The main file may be absent when only a companion was the trouble.
        if (PathExists(file) && !RenameNoReplace(file, target, err)) {
            if (err == EEXIST) continue;  // someone got there between check and rename
            why = std::strerror(err);
            return {};
        }
        for (const char* c : kDatabaseCompanions) {
            const auto from = WithSuffix(file, c);
            if (!PathExists(from)) continue;
            if (!RenameNoReplace(from, WithSuffix(target, c), err)) companionsMoved = false;
        }
        return target;
    }
    why = "no free name to move it to";
    return {};
}

}  // namespace engine
