/*
 * Keeps settings as text under dotted keys, with a note of where each value came from, and
 * converts them only when read. The constructor puts in the defaults and each loader overwrites
 * what is there, so precedence is simply the order of the calls. The environment is looked up only
 * for keys already held, so it has to be loaded after the file whose keys it should override. TOML
 * text goes through a scratch map first, which is how a bad file leaves the settings untouched.
 */
#include "engine/settings/Settings.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "engine/settings/SmallFile.hpp"
#include "engine/settings/UserFolders.hpp"

namespace engine {

namespace {

// fromDefault compares origins with this text, so no other source should use it as its origin.
constexpr const char* kDefaultsOrigin = "the built-in defaults";

// A value on its way from the parser to set(), with the line that will become part of its origin.
struct Loaded {
    std::string text;
    std::uint32_t line = 0;  // 0: unknown
};
using Flat = std::map<std::string, Loaded, std::less<>>;

std::string_view trimmed(std::string_view text) {
    // The cast matters: passing a negative char to isspace is undefined.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text of a number for from_chars: trimmed, with an optional leading '+' dropped.
std::string_view numberText(std::string_view text) {
    text = trimmed(text);
    // from_chars takes '-' but not '+'. "+5" becomes "5", while "+-5" and a lone "+" are left as
    // they are and fail to convert.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// 2.0 comes out of to_chars as "2" and becomes "2.0", while 1e+30 already shows its exponent. The
// 'n' in the search leaves "inf" and "nan" without a suffix.
std::string formatFloat(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // Shortest form drops ".0"; keep the value reading as fractional, so getInt refuses it.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

template <typename T>
std::string streamed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Each as_ call gives null for any other type, so the first match decides. Tables never get here,
// as flatten goes into them itself.
std::optional<std::string> scalarText(const toml::node& node) {
    if (const auto* text = node.as_string()) return text->get();
    if (const auto* whole = node.as_integer()) return std::to_string(whole->get());
    if (const auto* fractional = node.as_floating_point()) return formatFloat(fractional->get());
    if (const auto* flag = node.as_boolean()) return flag->get() ? "true" : "false";
    if (const auto* date = node.as_date()) return streamed(date->get());
    if (const auto* time = node.as_time()) return streamed(time->get());
    if (const auto* dateTime = node.as_date_time()) return streamed(dateTime->get());
    return std::nullopt;  // an array
}

// Returns the dotted key of the first value that is not a single value, or empty.
std::string flatten(const toml::table& table, const std::string& prefix, Flat& out) {
    // Walks the tables depth first, joining names with dots: http_timeout under [net] becomes
    // "net.http_timeout". A quoted key that contains a dot can produce the same name as a nested
    // one, and the one visited later wins.
    for (auto&& [key, node] : table) {
        const std::string name =
            prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const auto* inner = node.as_table()) {
            // The first bad key ends the whole walk and leaves out half filled, so the caller must
            // discard it.
            if (std::string bad = flatten(*inner, name, out); !bad.empty()) return bad;
            continue;
        }
        std::optional<std::string> text = scalarText(node);
        if (!text) return name;
        out[name] = {std::move(*text), node.source().begin.line};
    }
    return {};
}

constexpr std::string_view kEnvironmentPrefix = "DICERACE_";

// Also the list of known keys: isKnown looks here, so a new setting needs an entry or
// checkSettings will report it. Being a local static, it is built on first use, whatever the order
// of static initialisation.
const std::map<std::string, std::string, std::less<>>& defaults() {
    static const std::map<std::string, std::string, std::less<>> values = {
        {"net.game_server", "ws://127.0.0.1:8050"},
        {"net.backend", "http://127.0.0.1:8060"},
        {"net.old_backend", "http://127.0.0.1:8061"},
        {"net.probe", "http://127.0.0.1:8060/probe"},
        {"net.http_timeout", "10"},  // seconds; see HttpOptions
        {"net.ca_file", ""},         // empty: the system's certificates
        {"prefs.path", ""},          // empty: defaultPrefsPath()
        {"window.width", "450"},
        {"window.height", "800"},
        {"game.seed", "0"},
    };
    return values;
}

// No value means the text is not a recognised word, which lets getBool tell that from a plain
// false.
std::optional<bool> parseBool(std::string_view text) {
    std::string lower(trimmed(text));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "yes" || lower == "on" || lower == "1") return true;
    if (lower == "false" || lower == "no" || lower == "off" || lower == "0") return false;
    return std::nullopt;
}

}  // namespace

std::string defaultSettingsPath() {
    return userConfigFolder() + "/dicerace/settings.toml";
}

// The mapping cannot be reversed: in "net.ca_file" both the dot and the underscore become '_'. Two
// keys that differ only in such characters would read the same variable.
std::string environmentName(std::string_view key) {
    std::string name(kEnvironmentPrefix);
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // The limit of 0x80 keeps the result ASCII in any locale; each byte of a longer UTF-8
        // character becomes its own '_'.
        name += std::isalnum(byte) && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return name;
}

Settings::Settings() {
    for (const auto& [key, value] : defaults()) set(key, value, kDefaultsOrigin);
}

std::string Settings::loadFile(const std::string& path) {
    std::string text;
    const FileRead read = readSmallFile(path, kMaxFileBytes, text);
    switch (read.outcome) {
        case FileRead::Outcome::Read:
            return loadText(text, path);
        case FileRead::Outcome::Missing:
            // An empty string means success, so running without a settings file leaves the earlier
            // values in force.
            return {};
        case FileRead::Outcome::Folder:
            return "settings: " + path + " is a folder";
        case FileRead::Outcome::NotAFile:
            return "settings: " + path +
                   " is not a regular file (a device, a pipe or a socket); settings are read"
                   " only from a file";
        case FileRead::Outcome::TooLarge:
            return "settings: " + path + " is larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; a settings file is at most 1 MiB";
        case FileRead::Outcome::Unreadable:
            // Leaves the switch for the general message below, the only one that quotes the
            // reason.
            break;
    }
    return "settings: cannot read " + path + " (" + read.reason + ")";
}

// Works in two passes: parse and flatten everything, then store. Storing while walking would leave
// half a file applied when a list turns up late.
std::string Settings::loadText(std::string_view toml, const std::string& sourceName) {
    Flat loaded;
    try {
        const toml::table table = toml::parse(toml, std::string_view(sourceName));
        if (std::string bad = flatten(table, "", loaded); !bad.empty())
            return "settings: " + sourceName + ": \"" + bad +
                   "\" is a list; settings take single values";
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        return "settings: " + sourceName + ":" + std::to_string(where.line) + ":" +
               std::to_string(where.column) + ": " + std::string(error.description());
    }
    for (auto& [key, value] : loaded) {
        // Without a known line the origin is just the source name, not a misleading ":0".
        const std::string where =
            value.line > 0 ? sourceName + ":" + std::to_string(value.line) : sourceName;
        set(key, std::move(value.text), where);
    }
    return {};
}

// Changes values in place and adds no keys. A variable that is set but empty still counts as found
// and replaces the value with empty text.
void Settings::loadEnvironment(const EnvironmentLookup& lookup) {
    for (auto& [key, value] : values_) {
        const std::string name = environmentName(key);
        if (std::optional<std::string> found = lookup(name)) {
            value = std::move(*found);
            origins_.insert_or_assign(key, "environment variable " + name);
        }
    }
}

void Settings::loadEnvironment(char** environment) {
    std::map<std::string, std::string, std::less<>> variables;
    // Accepts a null block as well as an empty one.
    for (char** entry = environment; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        // Entries without '=' are skipped. Splitting at the first '=' keeps later ones in the
        // value, and emplace keeps the first of two entries with the same name.
        if (equals != std::string_view::npos)
            variables.emplace(std::string(text.substr(0, equals)),
                              std::string(text.substr(equals + 1)));
    }
    std::set<std::string, std::less<>> matched;
    loadEnvironment([&variables, &matched](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        // Noting each name that a key asked for and found is what allows the leftovers to be
        // picked out below.
        matched.insert(name);
        return found->second;
    });
    // Cleared first, so the list describes this call alone.
    unmatchedEnvironment_.clear();
    for (const auto& entry : variables)
        if (entry.first.starts_with(kEnvironmentPrefix) && !matched.contains(entry.first))
            unmatchedEnvironment_.push_back(entry.first);
}

void Settings::set(std::string key, std::string value, std::string origin) {
    // The origin is stored first because it copies the key; the next line moves the key away.
    origins_.insert_or_assign(key, std::move(origin));
    values_.insert_or_assign(std::move(key), std::move(value));
}

// Only the key is trimmed: "window.width = 500" stores " 500", which getInt still reads as 500.
// "a=b=c" gives the value "b=c".
bool Settings::setAssignment(std::string_view assignment, std::string origin) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = trimmed(assignment.substr(0, equals));
    if (key.empty()) return false;
    set(std::string(key), std::string(assignment.substr(equals + 1)), std::move(origin));
    return true;
}

// The transparent comparator of the map allows a lookup by string_view without building a string.
const std::string* Settings::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = find(key);
    return value ? *value : std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    const std::string* value = find(key);
    if (!value) return fallback;
    const std::string_view text = numberText(*value);
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be used up, so "450px" and "12.0" give the fallback, as does a number
    // too large for int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? result
                                                                                     : fallback;
}

double Settings::getDouble(std::string_view key, double fallback) const {
    const std::string* value = find(key);
    if (!value) return fallback;
    const std::string_view text = numberText(*value);
    double result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
    // from_chars also reads "inf" and "nan", so finiteness needs its own test.
    return whole && std::isfinite(result) ? result : fallback;
}

// An unset key and an unreadable value give the same fallback; only checking beforehand can tell
// them apart.
bool Settings::getBool(std::string_view key, bool fallback) const {
    const std::string* value = find(key);
    if (!value) return fallback;
    return parseBool(*value).value_or(fallback);
}

bool Settings::has(std::string_view key) const {
    return find(key) != nullptr;
}

// Asks the defaults, not the held values: a key that a file brought in is held but still unknown.
bool Settings::isKnown(std::string_view key) const {
    return defaults().contains(key);
}

std::string Settings::origin(std::string_view key) const {
    const auto found = origins_.find(key);
    return found == origins_.end() ? std::string() : found->second;
}

bool Settings::fromDefault(std::string_view key) const {
    // Goes by origin, not by value: a file that repeats the default value makes this false.
    return origin(key) == kDefaultsOrigin;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
