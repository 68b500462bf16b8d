#pragma once

// A script of what a player does, for headless runs and for the window: one action a line,
// played in order as the game runs. Blank lines and lines starting with "#" are skipped.
//
//   press NAME                 tap the control NAME (a name or path) where it is drawn
//   type NAME TEXT             tap the input NAME, rub out what it holds, type TEXT (the
//                              rest of the line), Enter
//   wait SECONDS               let that much game time pass
//   until-scene NAME [SECS]    wait until scene NAME runs (at most SECS, default 600)
//   until-shown NAME [SECS]    wait until object NAME is shown (at most SECS, default 60)
//   clock YYYY-MM-DD HH:MM:SS  fix the clock there (local time = UTC)
//   clock +SECONDS             move the clock on (or back, with "-")
//   screenshot FILE            the window writes a PNG of itself; headless runs skip it
//   quit                       end the run
//
// A press reaches the control the way a tap does: through the input, at the centre of its
// rectangle, so a control that something else covers, or that is hidden, fails the script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptAction {
    enum class Kind {
        Press,
        Type,
        Wait,
        UntilScene,
        UntilShown,
        SetClock,
        MoveClock,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Wait;
    std::string target;      // a control, scene, object or file
    std::string text;        // what `type` types
    double seconds = 0;      // how long `wait` waits; the most an `until-...` waits
    std::int64_t clock = 0;  // `clock`: seconds since 1970 (fixed) or to move by
    int line = 0;            // in the script, for messages
};

struct UserScript {
    std::vector<ScriptAction> actions;

    // Reads a script; on a line it cannot read, says which and why in `error`.
    static std::optional<UserScript> parse(const std::string& text, std::string* error);
    static std::optional<UserScript> fromFile(const std::string& path, std::string* error);
};

}  // namespace engine
