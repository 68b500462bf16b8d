#include "menu/init.hpp"

#include <cstdio>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "profile/backend/BackendForms.hpp"
#include "profile/backend/BackendRoutines.hpp"

namespace game {

namespace {
// What the log shows of a request: its path (the host is a setting). The check-in has built
// its form by then, so the player's id that the form reads is there already.
std::string checkInPath() {
    return backend::updatelstDateForm({}).path;
}

std::string triesText(int failures) {
    return "Trying again every 2 s (" + std::to_string(failures) +
           (failures == 1 ? " try" : " tries") + " so far)";
}
}  // namespace

void init::start() {
    // Set once, here: nothing else changes it, so the display stays awake for the whole run.
    engine().screen().sleepTimeout = engine::Screen::NeverSleep;
}

void init::update(float dt) {
    if (logo && logo->position().y > kLogoRestY) {
        engine::Vec3 at = logo->position();
        at.y -= kLogoSpeed * dt;
        logo->setPosition(at);
        return;
    }
    if (flag_logo) return;  // a scene without a logo checks in at once
    flag_logo = true;
    startRoutine(updatelstDate());
}

double init::nextEventIn() const {
    if (!flag_logo) return 0;
    return std::numeric_limits<double>::infinity();
}

engine::Routine init::updatelstDate() {
    return backend::checkIn(
        engine().http(), engine().clock(), backend,
        [this](const std::string& error) { checkInFailed(error); }, [this] { checkedIn(); });
}

engine::Routine init::go() {
    co_await engine::seconds(kGoPauseSeconds);
    openNextScene();
}

void init::checkInFailed(const std::string& error) {
    ++failures_;
    const std::string where = backend.empty() ? "(no backend set)" : "at '" + backend + "'";
    std::fprintf(stderr, "dicerace: the check-in with the backend %s failed: %s\n", where.c_str(),
                 error.c_str());
    if (dc) dc->setActive(true);
    if (tries) tries->text = triesText(failures_);
    engine::EventLog& log = engine().log();
    if (!log.enabled()) return;
    log.write("request", {{"path", checkInPath()}, {"ok", false}, {"error", error}});
    log.write("notice", {{"name", "dc"}, {"shown", true}, {"failures", failures_}});
}

void init::checkedIn() {
    engine::EventLog& log = engine().log();
    if (log.enabled()) log.write("request", {{"path", checkInPath()}, {"ok", true}});
    openNextScene();
}

void init::openNextScene() {
    if (leave) leave();
}

}  // namespace game
