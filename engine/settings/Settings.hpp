#pragma once

// The game's settings: dotted keys ("net.game_server") with text values, filled in rising
// precedence from built-in defaults, a TOML file, DICERACE_* environment variables and the
// command line; a later source wins. Every value is kept as text and the getters convert it,
// returning the fallback (never throwing) when a value does not convert. Endpoints and other
// deployment choices live here, never as literals in game code.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// $XDG_CONFIG_HOME/dicerace/settings.toml, else ~/.config/dicerace/settings.toml.
std::string defaultSettingsPath();

// "DICERACE_" + the key upper-cased, with every character but letters and digits as '_':
// "net.game_server" is read from DICERACE_NET_GAME_SERVER.
std::string environmentName(std::string_view key);

class Settings {
public:
    // Looks up one environment variable by name; nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    Settings();  // the built-in defaults

    // Reads a TOML file: tables become dotted keys and every single value (text, number,
    // boolean, date) is kept as text. A missing file is not an error. Returns the error in one
    // line, or empty; a file with an error changes nothing.
    std::string loadFile(const std::string& path);
    // The same for TOML text; `sourceName` names it in errors.
    std::string loadText(std::string_view toml, const std::string& sourceName);

    // Overrides every key known so far (defaults and files) from its environment variable.
    void loadEnvironment(const EnvironmentLookup& lookup);
    // The same from a block of "NAME=value" strings ending in null, as main's envp or environ.
    void loadEnvironment(char** environment);

    void set(std::string key, std::string value);
    // Takes "key=value" (split at the first '='); false, changing nothing, without a key.
    bool setAssignment(std::string_view assignment);

    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int getInt(std::string_view key, int fallback) const;
    double getDouble(std::string_view key, double fallback) const;  // finite values only
    // true/false, yes/no, on/off, 1/0, in any letter case.
    bool getBool(std::string_view key, bool fallback) const;
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;  // sorted

private:
    const std::string* find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
