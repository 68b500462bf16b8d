#pragma once

// The fields of one URL-encoded form body, read with the checks every request shares: a
// field that is missing, given twice, too long, holds a NUL byte or is not the number it
// should be refuses the whole request (400 with a short reason), before anything is stored.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace backend {

class BadForm : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Form {
public:
    // Throws BadForm when a field is given twice.
    static Form parse(std::string_view body);

    // A text of at most `maxBytes` bytes; any bytes but NUL, kept exactly as sent.
    std::string text(const std::string& name, std::size_t maxBytes) const;
    // The player's id: a text that is not empty.
    std::string id(std::size_t maxBytes) const;
    // A 32-bit signed decimal integer, as the profile keeps its numbers.
    std::int32_t integer(const std::string& name) const;
    // An ownership list: "1" and "0" entries joined by "#" (a "#" at the end is allowed).
    std::string ownershipList(const std::string& name, std::size_t maxBytes) const;

private:
    const std::string& field(const std::string& name) const;

    std::map<std::string, std::string> fields_;
};

}  // namespace backend
