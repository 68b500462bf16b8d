#include "scenes/AssetDir.hpp"

#include <cstdlib>

namespace scenes {

std::string assetDir() {
    if (const char* dir = std::getenv("DICERACE_ASSET_DIR"); dir && *dir) return dir;
    return DICERACE_ASSET_DIR;
}

}  // namespace scenes
