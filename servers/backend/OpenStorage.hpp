#pragma once

// Which database --database names: a libpq connection URI (postgresql://… or postgres://…)
// is a PostgreSQL server, anything else an SQLite file.

#include <memory>
#include <string>
#include <string_view>

#include "servers/backend/Storage.hpp"

namespace backend {

bool isPostgresAddress(std::string_view database);
// The --database value as it may be logged: a password in it reads "***".
std::string printableAddress(std::string_view database);
// Opens (and when needed creates) the database for up to `callers` threads at once; throws
// StorageError when it cannot.
std::unique_ptr<Storage> openStorage(const std::string& database, int callers);

}  // namespace backend
