/*
 * Chooses the asset folder, with a non-empty environment variable winning over the path compiled
 * in, and words the message for a missing one.
 */
#include "scenes/AssetDir.hpp"

#include <cstdlib>
#include <filesystem>

namespace scenes {

namespace {
const char* assetDirVariable() {
    const char* dir = std::getenv("DICERACE_ASSET_DIR");
    return dir && *dir ? dir : nullptr;
}
}  // namespace

std::string assetDir() {
    if (const char* dir = assetDirVariable()) return dir;
    return DICERACE_ASSET_DIR;
}

std::string assetDirProblem() {
    const std::string dir = assetDir();
    std::error_code ec;
    // With the error code this overload does not throw; a failed lookup counts as a missing
    // folder.
    if (std::filesystem::is_directory(dir, ec)) return {};
    return "no asset folder at '" + dir + "'" +
           (assetDirVariable() ? " (named by DICERACE_ASSET_DIR)"
                               : "; set DICERACE_ASSET_DIR to the game's assets folder");
}

}  // namespace scenes
