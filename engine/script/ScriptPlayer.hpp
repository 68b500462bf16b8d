#pragma once

// Plays a UserScript against a running engine, one step after each frame: the frame loop of
// a headless run or of the window calls afterFrame() and stops when done() (or failed()).
// Every action taken is an event-log line "script" with what it did.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/script/UserScript.hpp"

namespace engine {

class Engine;

class ScriptPlayer {
public:
    // `screenshot` writes the window's picture; none in a headless run, which skips it.
    ScriptPlayer(UserScript script, std::function<bool(const std::string& file)> screenshot = {});

    void afterFrame(Engine& engine);
    bool done() const { return next_ >= script_.actions.size() || quit_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    // True when the action is over and the next may start.
    bool step(Engine& engine, const ScriptAction& a);
    bool press(Engine& engine, const ScriptAction& a);
    bool type(Engine& engine, const ScriptAction& a);
    bool waitUntil(Engine& engine, const ScriptAction& a, bool met);
    // Notes why the script cannot go on; true: the action is over.
    bool fail(const ScriptAction& a, const std::string& why);
    void note(Engine& engine, const ScriptAction& a, bool ok);

    UserScript script_;
    std::function<bool(const std::string&)> screenshot_;
    std::size_t next_ = 0;
    double began_ = -1;  // game time the current action started; -1 before it has
    int phase_ = 0;      // steps within an action that takes more than one frame
    bool quit_ = false;
    std::string error_;
};

}  // namespace engine
