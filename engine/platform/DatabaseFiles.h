// The care every SQLite file of the game in the data directory gets (the preference store, the
// analytics outbox): which SQLite errors are about the machine rather than the file, refusing
// anything but regular files, and setting a damaged file aside, with its companions, under a
// name no other file has.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// A database file of the game as SQLite is to open it. SQLite takes paths of at most 512 bytes,
// and a data directory may lie deeper than that: such a file is opened relative to its directory,
// through a descriptor of the directory that the location holds while it lives. Destroy the
// location only after closing the connection it opened.
class DatabaseLocation {
  public:
    explicit DatabaseLocation(const std::filesystem::path& file);
    ~DatabaseLocation();
    DatabaseLocation(const DatabaseLocation&) = delete;
    DatabaseLocation& operator=(const DatabaseLocation&) = delete;

    // sqlite3_open_v2 of the file with `flags`.
    int Open(sqlite3** db, int flags) const;

  private:
    std::string name_;
    const char* vfs_ = nullptr;
    int directory_ = -1;
};

// The companions SQLite keeps next to a database.
inline constexpr const char* kDatabaseCompanions[] = {"-wal", "-shm", "-journal"};

// `p` with `suffix` appended to its file name.
std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix);

// Whether anything (a dangling link included) exists at `p`.
bool PathExists(const std::filesystem::path& p);

// Errors that say nothing about the file itself: another copy of the game holding the lock, no
// memory, no disk space, a read or write the disk refused, a permission the file or its folder
// lacks. Only what SQLite reads as damage (corrupt, not a database) is the file's fault. Moving a
// healthy file aside for one of these would be a disaster (the other copy would go on writing to
// the moved file), so callers only stop using it.
bool IsTransientDatabaseError(int sqliteCode);

// What is wrong with `file` or one of its companions when it is not a regular file (a symbolic
// link, a FIFO, a directory), in words that name it; empty when they are regular files or
// absent. Through a link the game's writes, and the -journal SQLite creates beside the target,
// would land wherever it points.
std::string DatabaseFileProblem(const std::filesystem::path& file);

// Moves `file` and its companions to "<file>.damaged-<local time>[-n]", never replacing an
// existing file. Returns the new name, or an empty path (and why in `why`) when the main file
// could not be moved; `companionsMoved` is false when one of them stayed behind.
std::filesystem::path SetDatabaseAside(const std::filesystem::path& file, std::string& why,
                                       bool& companionsMoved);

}  // namespace engine
