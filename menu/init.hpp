#pragma once

// The startup scene's controller. It keeps the display awake for the whole run, slides the
// logo down to its place and then checks the player in with the web backend. Nobody gets
// past it without one answered check-in: while the backend cannot be reached, the
// no-connection notice stays up and the check-in is tried again every 2 s, for as long as it
// takes.

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class init final : public engine::Component {
public:
    // Where the logo comes to rest (world units, vertical) and how fast it slides there.
    static constexpr float kLogoRestY = 2.17f;
    static constexpr float kLogoSpeed = 2.0f;  // world units a second
    // The pause before `go` leaves the scene.
    static constexpr float kGoPauseSeconds = 0.5f;

    engine::GameObject* logo = nullptr;
    engine::GameObject* dc = nullptr;  // the no-connection notice, hidden until a check-in fails
    bool flag_logo = false;            // the logo has arrived: the check-in has started

    // Filled by the scene builder. `backend` is the web backend's base URL; `tries` (under
    // `dc`) says how often the check-in has failed; `leave` opens the scene a check-in leads to.
    std::string backend;
    engine::Text* tries = nullptr;
    std::function<void()> leave;

    void start() override;
    void update(float dt) override;
    // Every frame while the logo slides (each frame's length moves it), then only when the
    // check-in's routine is due.
    double nextEventIn() const override;

    // The check-in: sent until the backend answers, 2 s after each failure.
    engine::Routine updatelstDate();
    // Leaves the scene after a short pause; for a control or an animation to call.
    engine::Routine go();

    int failedCheckIns() const { return failures_; }

private:
    void checkInFailed(const std::string& error);
    void checkedIn();
    void openNextScene();

    int failures_ = 0;
};

}  // namespace game
