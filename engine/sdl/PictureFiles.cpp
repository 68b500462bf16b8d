/*
 * Scans the art folder once and turns each usable SVG or PNG into a map entry keyed by its
 * relative path without the extension. The constructor walks the tree and hands regular files to
 * add, which keeps a picture only once it has a size: an SVG's comes from its opening tag, a PNG's
 * from decoding the image. From then on find reads the map alone.
 */
#include "engine/sdl/PictureFiles.hpp"

#include <charconv>
#include <fstream>
#include <system_error>

#include <SDL_image.h>

namespace engine::sdl {

namespace {
namespace fs = std::filesystem;

// The number in `name="…"` inside the <svg …> tag, in pixels (a "px" suffix is allowed).
std::optional<float> attribute(std::string_view tag, std::string_view name) {
    // Searches on past matches inside longer names: for "width", the one in stroke-width="2"
    // follows a hyphen, not white space, and is skipped. The equals sign and the quote must follow
    // the name directly, without spaces.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const bool wordStart = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                               tag[at - 1] == '\t' || tag[at - 1] == '\r';
        std::size_t p = at + name.size();
        if (!wordStart || p + 1 >= tag.size() || tag[p] != '=') continue;
        const char quote = tag[p + 1];
        if (quote != '"' && quote != '\'') continue;
        const std::size_t end = tag.find(quote, p + 2);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(p + 2, end - p - 2);
        float v = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // Zero, negative and unreadable numbers count as no size. So does any unit but px: "64px"
        // gives 64, "100%" gives nothing.
        if (ec != std::errc{} || !(v > 0)) return std::nullopt;
        const std::string_view rest(ptr,
                                    static_cast<std::size_t>(value.data() + value.size() - ptr));
        if (!rest.empty() && rest != "px") return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::string readHead(const fs::path& file) {
    // Only the first 4096 bytes are searched, so an opening tag that ends beyond them yields no
    // size. A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}
}  // namespace

PictureFiles::PictureFiles(fs::path folder) : folder_(std::move(folder)) {
    // Walk errors land in ec instead of being thrown: a missing folder leaves the map empty, and a
    // failed step ends the walk with the entries found so far.
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    for (auto it = fs::recursive_directory_iterator(folder_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) add(it->path());
}

void PictureFiles::add(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext != ".svg" && ext != ".png") return;
    PictureFile pic{file, ext == ".svg", {}};
    if (pic.vector) {
        const auto size = svgSize(readHead(file));
        if (!size) return;  // a picture without a size cannot be placed; treated as missing
        pic.size = *size;
    } else if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
        pic.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
    } else {
        return;
    }
    fs::path rel = fs::relative(file, folder_);
    rel.replace_extension();
    std::string key = rel.generic_string();
    // An SVG wins over a PNG of the same name: it stays sharp at every size.
    auto [it, added] = files_.emplace(key, pic);
    // The walk's order is unspecified, so both arrivals are covered: an SVG replaces an earlier
    // PNG, and a later PNG finds the key taken.
    if (!added && pic.vector && !it->second.vector) it->second = pic;
}

const PictureFile* PictureFiles::find(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

std::optional<Vec2> PictureFiles::svgSize(std::string_view svgText) {
    const std::size_t open = svgText.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svgText.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svgText.substr(open + 4, close - open - 4);
    const auto w = attribute(tag, "width");
    const auto h = attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    return Vec2{*w, *h};
}

}  // namespace engine::sdl
