#pragma once

// The game as seen in a window: the window, the pictures and texts, the animation looks and
// the input pump, joined to one engine. Each frame: pumpInput, engine step, draw, present.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.hpp"
#include "engine/render/StateArt.hpp"
#include "engine/sdl/EventPump.hpp"
#include "engine/sdl/Painter.hpp"
#include "engine/sdl/PictureFiles.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/TextPainter.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

class GameView {
public:
    static constexpr Vec2 kCanvas{720, 1280};

    // `assetDir` holds "art/" (pictures and "states.json") and "audio/". Null, with the
    // reason in `error`, when no window can be opened.
    static std::unique_ptr<GameView> open(const WindowOptions& options, const std::string& assetDir,
                                          std::string* error);

    // Gives the engine the picture index, the sound and the mapping of presses to the world.
    void connect(Engine& engine);
    // True when the window was closed.
    bool pumpInput(Engine& engine);
    // Draws the frame, and keeps the display awake while the game asks for it
    // (Screen::sleepTimeout).
    PaintCounts draw(Engine& engine);
    void present() { window_->present(); }

    SdlWindow& window() { return *window_; }
    Viewport viewport() const { return window_->viewport(kCanvas); }
    const DrawList& lastDrawList() const { return list_; }
    const PictureFiles& pictures() const { return *pictures_; }

private:
    GameView() = default;
    void followScreenSleep(int sleepTimeout);

    std::string assetDir_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<PictureFiles> pictures_;
    std::unique_ptr<TextPainter> texts_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<EventPump> events_;
    std::optional<StateArt> states_;
    DrawList list_;
    std::optional<int> sleepTimeout_;  // the one the window follows; none before the first frame
};

}  // namespace engine::sdl
