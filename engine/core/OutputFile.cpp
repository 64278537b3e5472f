#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, Mode mode, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO for writing waits for a reader, possibly for ever.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    flags |= mode == Mode::Append ? O_APPEND : O_TRUNC;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        why = errno == ENXIO ? "it is a FIFO that nobody is reading" : std::strerror(errno);
        return nullptr;
    }
    // Once open, lines are written as a plain file would take them: a slow reader slows the
    // game down rather than losing lines.
    const int now = ::fcntl(fd, F_GETFL);
    if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) < 0) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(fd, path));
}

OutputFile::~OutputFile() { ::close(fd_); }

bool OutputFile::WriteLine(std::string_view line) {
    if (failed()) return false;
    std::string text;
    text.reserve(line.size() + 1);
    text += line;
    text += '\n';
    // One write per line, so lines from two processes appending to one log do not interleave.
    return Write(text);
}

bool OutputFile::Write(std::string_view bytes) {
    if (failed()) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool OutputFile::Sync() {
    if (failed()) return false;
    // A pipe or a terminal has no disk to reach: there is nothing more to wait for.
    if (::fsync(fd_) != 0 && errno != EINVAL) failure_ = std::strerror(errno);
    return !failed();
}

}  // namespace engine
