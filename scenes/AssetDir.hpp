#pragma once

#include <string>

namespace scenes {

// Where the game's data files live: $DICERACE_ASSET_DIR when set, else the source tree's
// assets folder the build was made from.
std::string assetDir();
// Empty when the asset folder is there; else a sentence saying which folder is missing and
// how to name another.
std::string assetDirProblem();

}  // namespace scenes
