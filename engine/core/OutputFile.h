// A file the game writes to: the log file and the trace as it plays, a screenshot. It is opened
// without blocking, so a FIFO nobody reads is refused instead of hanging the game, and the first
// failed write (a full disk, /dev/full) is kept as the reason while every later line is dropped:
// the owner reports it once and the run ends with a failure status.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class OutputFile {
  public:
    enum class Mode { Append, Truncate };

    // Returns null, with the reason in `why`, when the file cannot be opened for writing.
    static std::unique_ptr<OutputFile> Open(const std::string& path, Mode mode, std::string& why);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes `line` and a newline. False when this write failed or an earlier one did.
    bool WriteLine(std::string_view line);
    // Writes `bytes` as they are, in as few writes as the system takes. False likewise.
    bool Write(std::string_view bytes);
    // Waits until what was written is on the disk. False when it is not, or a write failed.
    bool Sync();

    bool failed() const { return !failure_.empty(); }
    // Why the first failed write failed; empty while every write has succeeded.
    const std::string& failure() const { return failure_; }
    const std::string& path() const { return path_; }

  private:
    OutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
    std::string failure_;
};

}  // namespace engine
