/*
 * Finds a base folder by falling through three choices: the XDG variable, the home folder, then a
 * relative path. The environment is read anew on each call and nothing is cached, while xdgFolder
 * works on its arguments alone.
 */
#include "engine/settings/UserFolders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// $HOME, else the home folder in the password database; empty if neither is known.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no entry matches, leaving found null. pw_dir points into
    // buffer, so it is copied into the result before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string userFolder(const char* variable, std::string_view underHome) {
    const std::string home = homeFolder();
    return xdgFolder(std::getenv(variable), home.empty() ? nullptr : home.c_str(), underHome);
}

}  // namespace

std::string xdgFolder(const char* xdgValue, const char* home, std::string_view underHome) {
    // An empty value fails this test too and counts as unset.
    if (xdgValue && xdgValue[0] == '/') return xdgValue;
    if (home && *home) return std::string(home) + "/" + std::string(underHome);
    return std::string(underHome);
}

std::string userDataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::string userConfigFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace engine
