#include "engine/core/OutsideInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// What `mode` is, when it is not a regular file.
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

std::string CannotRead(const std::filesystem::path& p, int err) {
    return "cannot read " + Quoted(p) + ": " +
           (err == ENOENT ? std::string("there is no such file") : std::strerror(err));
}

// Why `file` cannot be opened as a file; empty when it can be tried.
std::string PathProblem(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return CannotRead(file, errno);
    if (S_ISLNK(st.st_mode) && ::stat(file.c_str(), &st) != 0) {
        if (errno == ELOOP) return Quoted(file) + " is a symbolic link that loops";
        if (errno == ENOENT) return Quoted(file) + " is a symbolic link to nothing";
        return CannotRead(file, errno);
    }
    // Checked before opening too: opening a device may do something of its own.
    return S_ISREG(st.st_mode) ? std::string() : Quoted(file) + " " + NotAFile(st.st_mode);
}

}  // namespace

std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadOutsideFile(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& why) {
    text.clear();
    if (auto problem = PathProblem(file); !problem.empty()) {
        why = problem;
        return false;
    }
    // Non-blocking, so a FIFO or device put there after the check cannot hold the game up; what
    // was opened is checked again.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = CannotRead(file, errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        why = CannotRead(file, errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = Quoted(file) + " " + NotAFile(st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = Quoted(file) + " is larger than " + SizeText(maxBytes);
    } else {
        // One byte more than the limit is asked for, in case the file grew since fstat.
        text.resize(static_cast<size_t>(st.st_size) + 1);
        size_t done = 0;
        ok = true;
        for (;;) {
            if (done == text.size()) {
                if (text.size() > maxBytes) break;
                text.resize(std::min(maxBytes + 1, text.size() * 2));
            }
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = CannotRead(file, errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        if (ok && done > maxBytes) {
            why = Quoted(file) + " is larger than " + SizeText(maxBytes);
            ok = false;
        }
        text.resize(ok ? done : 0);
    }
    ::close(fd);
    return ok;
}

bool ReadOutsideStream(std::istream& in, const std::string& name, size_t maxBytes,
                       std::string& text, std::string& why) {
    text.clear();
    char buffer[1 << 16];
    // One byte more than the limit is read, to tell a text of exactly the limit from a larger one.
    while (text.size() <= maxBytes && in) {
        in.read(buffer,
                static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes + 1 - text.size())));
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        why = name + " is larger than " + SizeText(maxBytes);
    } else if (in.bad()) {
        why = "cannot read " + name;
    } else {
        return true;
    }
    text.clear();
    return false;
}

std::string JsonDepthProblem(std::string_view text) {
    // nlohmann's reader keeps its own stack, but copying, comparing and writing a value recurse
    // once per level: a deep text must be refused before it becomes a value.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

bool ParseOutsideJson(std::string_view text, nlohmann::json& out, std::string& why) {
    why = JsonDepthProblem(text);
    if (!why.empty()) return false;
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
