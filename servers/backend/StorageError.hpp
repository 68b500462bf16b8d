#pragma once

#include <stdexcept>

namespace backend {

// Any failure of the database itself (a full disk, a locked or corrupt file, a lost
// connection); the request it happened in is answered with an error, nothing else stops.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace backend
