#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Whether the asset folder is there; when it is not, says so.
bool assetsThere();
// The scene a run opens: the one asked for, else the first map. Empty, with the reason
// printed, when the scene is unknown or no map could be loaded (for the startup scene: the
// map it leads to): a run never puts another scene in the place of the one it cannot open.
std::string startScene(engine::Engine& engine, const std::string& asked);

// The computer plays seat 0 of every match the run comes to after the scene it opened on
// (which the run sets up itself): the one the startup scene leads to, or one played again.
// Call after every frame.
class SeatZeroAutoplay {
public:
    SeatZeroAutoplay(bool on, const engine::Engine& engine);
    void afterFrame(engine::Engine& engine);

private:
    bool on_;
    std::uint64_t seen_;  // the scenes loaded when it last looked
};

}  // namespace app
