/*
 * Works out where the database file goes by default and creates its folder.
 */
#include "servers/backend/Settings.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace backend {

std::string defaultDatabasePath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // A variable that is set but empty counts as unset. With only HOME=/srv the result is
    // /srv/.local/share/dicerace/backend.sqlite3.
    if (xdg && *xdg)
        base = xdg;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "dicerace" / "backend.sqlite3").string();
}

bool prepareDatabaseFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to create.
    if (folder.empty()) return true;
    std::error_code error;
    // With an error code this does not throw on a failed creation, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    std::fprintf(stderr, "dicerace-backend: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return false;
}

}  // namespace backend
