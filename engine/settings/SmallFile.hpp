#pragma once

// Reads a file that must be small and must be a file: a device, a pipe or a socket could feed a
// reader without end or keep it waiting for ever, so those are turned away before a byte is
// read, and a regular file is read only up to a limit.

#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
    enum class Outcome { Read, Missing, Folder, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    std::string reason;  // the system's words, for Unreadable
};

// Fills `text` with the whole file when it is a regular file of at most `maxBytes`; `text` is
// left empty otherwise. A missing file (or a path through something that is not a folder) is
// Missing.
FileRead readSmallFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace engine
