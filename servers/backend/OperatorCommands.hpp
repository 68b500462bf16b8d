#pragma once

// The operator's commands on the database; each returns the program's exit code.

#include <cstdint>
#include <string>

#include "servers/backend/Storage.hpp"

namespace backend {

int addNews(Storage& store, const std::string& text, std::int32_t version);
// Prints every report on stdout; control bytes are shown escaped (\xNN), because reports
// are whatever players typed.
int listReports(Storage& store);
int gift(Storage& store, const std::string& id, std::int32_t coins);

}  // namespace backend
