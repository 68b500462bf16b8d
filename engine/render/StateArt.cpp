/*
 * Reads a JSON table of state looks and answers which look and which frame to show. Text from a
 * file or a caller goes through one parse, which checks each entry and builds the table only if
 * all of them pass. Drawing code can then look up a state with find and ask the look it gets for
 * the frame at a given time. Both hand out pointers into the stored table, so the StateArt must
 * outlive their use.
 */
#include "engine/render/StateArt.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.hpp"

namespace engine {

namespace {
// Appends to the look as it goes, so a bad entry leaves it half filled; parse drops the look in
// that case.
bool readFrames(const JsonReader& r, const nlohmann::json& v, StateLook& look,
                const std::string& where) {
    if (!v.is_array()) return r.fail(where, "expected a list of picture paths");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string() || v[i].get<std::string>().empty())
            return r.fail(where + "[" + std::to_string(i) + "]", "expected a picture path");
        look.frames.push_back({v[i].get<std::string>()});
    }
    return true;
}

bool readLook(const JsonReader& r, const nlohmann::json& v, StateLook& look,
              const std::string& where) {
    if (!r.isObject(v, where) || !r.onlyKeys(v, {"frames", "fps", "motion", "hide"}, where))
        return false;
    if (v.contains("frames") && !readFrames(r, v["frames"], look, where + ".frames")) return false;
    if (v.contains("fps")) {
        if (!r.number(v["fps"], look.fps, where + ".fps")) return false;
        // Zero is allowed, since it selects the spread over the state's length.
        if (look.fps < 0) return r.fail(where + ".fps", "must not be negative");
    }
    if (v.contains("motion")) {
        const auto motion =
            v["motion"].is_string() ? motionFromName(v["motion"].get<std::string>()) : std::nullopt;
        if (!motion) return r.fail(where + ".motion", "unknown motion");
        look.motion = *motion;
    }
    if (v.contains("hide")) {
        if (!v["hide"].is_boolean()) return r.fail(where + ".hide", "expected true or false");
        look.hide = v["hide"].get<bool>();
    }
    return true;
}
}  // namespace

// With 4 frames, fps 0 and a length of 2 seconds the rate is 2 per second: t = 1.2 gives index 2,
// and t = 2.5 gives 5, which wraps to 1. If neither fps nor length is positive the rate is 0 and
// the first frame stays.
const Sprite* StateLook::frameAt(double t, float length) const {
    if (frames.empty()) return nullptr;
    const double perSecond =
        fps > 0 ? fps : (length > 0 ? static_cast<double>(frames.size()) / length : 0);
    const auto index = static_cast<long long>(std::floor(std::max(0.0, t) * perSecond));
    return &frames[static_cast<std::size_t>(index % static_cast<long long>(frames.size()))];
}

std::optional<StateArt> StateArt::parse(std::string_view json, std::string* error) {
    const JsonReader r{error};
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        r.fail("states", "not valid JSON");
        return std::nullopt;
    }
    // The order matters: indexing a const JSON object needs the key to exist, so contains comes
    // before doc["states"].
    if (!r.isObject(doc, "states file") || !r.onlyKeys(doc, {"states"}, "states file") ||
        !doc.contains("states") || !r.isObject(doc["states"], "states"))
        return std::nullopt;
    StateArt art;
    for (const auto& [key, value] : doc["states"].items()) {
        StateLook look;
        if (!readLook(r, value, look, "states." + key)) return std::nullopt;
        art.looks_.emplace(key, std::move(look));
    }
    return art;
}

std::optional<StateArt> StateArt::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

// For picture "a/b" and state "idle" the key "a/b#idle" is tried before "idle", so one picture can
// override the shared look.
const StateLook* StateArt::find(std::string_view ownPicture, std::string_view state) const {
    if (!ownPicture.empty()) {
        std::string key;
        key.reserve(ownPicture.size() + 1 + state.size());
        key.append(ownPicture).append("#").append(state);
        if (auto it = looks_.find(key); it != looks_.end()) return &it->second;
    }
    auto it = looks_.find(state);
    return it == looks_.end() ? nullptr : &it->second;
}

// Goes in key order, and a picture used by several states appears once for each use.
std::vector<std::string> StateArt::allFrames() const {
    std::vector<std::string> out;
    for (const auto& [key, look] : looks_)
        for (const auto& f : look.frames) out.push_back(f.path);
    return out;
}

}  // namespace engine
