#pragma once

// The per-user base folders of the XDG base directory rules, where the game keeps its
// configuration and its data.

#include <string>
#include <string_view>

namespace engine {

// `xdgValue` when it is an absolute path (the rules say to ignore a relative one), else
// `home` + "/" + `underHome`. Null means unset. With neither, `underHome` relative to the
// working folder.
std::string xdgFolder(const char* xdgValue, const char* home, std::string_view underHome);

// $XDG_DATA_HOME, else ~/.local/share.
std::string userDataFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::string userConfigFolder();

}  // namespace engine
