#pragma once

// The game's settings: dotted keys ("net.game_server") with text values, filled in rising
// precedence from built-in defaults, a TOML file, DICERACE_* environment variables and the
// command line; a later source wins. Every value is kept as text, with where it came from, and
// the getters convert it, returning the fallback (never throwing) when a value does not
// convert; checkSettings (SettingsCheck.hpp) is what refuses a value the game cannot use, so a
// program checks before it reads. Endpoints and other deployment choices live here, never as
// literals in game code.

#include <cstddef>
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

    // A settings file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    Settings();  // the built-in defaults

    // Reads a TOML file: tables become dotted keys and every single value (text, number,
    // boolean, date) is kept as text. A missing file is not an error. Only a regular file of at
    // most kMaxFileBytes is read: a device (/dev/zero), a pipe or a socket could feed it without
    // end or keep it waiting for ever. Returns the error in one line, or empty; a file with an
    // error changes nothing.
    std::string loadFile(const std::string& path);
    // The same for TOML text; `sourceName` names it in errors and origins.
    std::string loadText(std::string_view toml, const std::string& sourceName);

    // Overrides every key known so far (defaults and files) from its environment variable.
    void loadEnvironment(const EnvironmentLookup& lookup);
    // The same from a block of "NAME=value" strings ending in null, as main's envp or environ;
    // DICERACE_* variables that name no key are kept in unmatchedEnvironment().
    void loadEnvironment(char** environment);

    // `origin` says where the value came from, for messages.
    void set(std::string key, std::string value, std::string origin = "the program");
    // Takes "key=value" (split at the first '='); false, changing nothing, without a key.
    bool setAssignment(std::string_view assignment, std::string origin = "the command line");

    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int getInt(std::string_view key, int fallback) const;
    double getDouble(std::string_view key, double fallback) const;  // finite values only
    // true/false, yes/no, on/off, 1/0, in any letter case.
    bool getBool(std::string_view key, bool fallback) const;
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;  // sorted

    // A key of the game's own: one with a built-in default. Others are kept but nothing reads
    // them.
    bool isKnown(std::string_view key) const;
    // Where the key's value came from: "the built-in defaults", a file and line
    // ("settings.toml:3"), "environment variable DICERACE_GAME_SEED", "the command line".
    // Empty for a key that is not set.
    std::string origin(std::string_view key) const;
    // True while the key holds its built-in default, set by no source.
    bool fromDefault(std::string_view key) const;
    // The DICERACE_* variables of the last loadEnvironment(char**) that named no key.
    const std::vector<std::string>& unmatchedEnvironment() const { return unmatchedEnvironment_; }

private:
    const std::string* find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> origins_;
    std::vector<std::string> unmatchedEnvironment_;
};

}  // namespace engine
