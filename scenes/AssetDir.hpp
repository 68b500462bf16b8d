#pragma once

#include <string>

namespace scenes {

// Where the game's data files live: $DICERACE_ASSET_DIR when set, else the source tree's
// assets folder the build was made from.
std::string assetDir();

}  // namespace scenes
