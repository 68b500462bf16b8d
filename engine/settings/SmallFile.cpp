/*
 * Opens the path once and makes the later checks on that descriptor, so the file judged by fstat
 * is the very one that is read. The checks run in order of cost: open, kind, reported size, then
 * the bytes themselves, and the first to fail decides the outcome. Bytes gather in a local buffer
 * and reach the caller's string only on success.
 */
#include "engine/settings/SmallFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

struct CloseOnExit {
    int fd;
    ~CloseOnExit() { ::close(fd); }
};

FileRead failed(FileRead::Outcome outcome, std::string reason = {}) {
    return {outcome, std::move(reason)};
}

}  // namespace

FileRead readSmallFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    // Without O_NONBLOCK, opening a pipe waits until something writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Kept at once, since a later library call may overwrite errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return failed(FileRead::Outcome::Missing);
        return failed(FileRead::Outcome::Unreadable, std::strerror(error));
    }
    // Made only once open has succeeded, so close never gets -1; it covers each return below.
    const CloseOnExit closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(FileRead::Outcome::Unreadable, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return failed(FileRead::Outcome::Folder);
    if (!S_ISREG(status.st_mode)) return failed(FileRead::Outcome::NotAFile);
    if (static_cast<std::size_t>(status.st_size) > maxBytes)
        return failed(FileRead::Outcome::TooLarge);
    // One byte more than allowed tells a file that grew since fstat.
    std::string read(maxBytes + 1, '\0');
    std::size_t got = 0;
    // read may give fewer bytes than asked, so the loop runs to end of file or a full buffer. With
    // maxBytes 10 the buffer holds 11, and a file grown to 12 stops at 11 and is TooLarge.
    while (got < read.size()) {
        const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(FileRead::Outcome::Unreadable, std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return failed(FileRead::Outcome::TooLarge);
    read.resize(got);
    text = std::move(read);
    return {FileRead::Outcome::Read, {}};
}

}  // namespace engine
