/*
 * Walks the audio folder once into a map from extensionless relative path to sound file, which
 * later lookups read without touching the disk.
 */
#include "engine/sdl/SoundFiles.hpp"

#include <system_error>

namespace engine::sdl {

SoundFiles::SoundFiles(std::filesystem::path folder) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& file = it->path();
        const fs::path ext = file.extension();
        if ((ext != ".ogg" && ext != ".wav") || !it->is_regular_file(ec)) continue;
        std::string name = file.lexically_relative(folder_).replace_extension().generic_string();
        // Ogg Vorbis is the smaller file of the same sound.
        auto [at, added] = files_.emplace(std::move(name), file);
        // The walk may meet the two formats in either order: an .ogg replaces the .wav already
        // stored, while a .wav arriving second changes nothing.
        if (!added && ext == ".ogg") at->second = file;
    }
}

std::filesystem::path SoundFiles::file(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? std::filesystem::path{} : it->second;
}

}  // namespace engine::sdl
