#pragma once

// Hands the window's events to the game: mouse buttons (and touches, which SDL reports as
// the mouse too) as presses at canvas points, typed text and the keys the game knows.

#include "engine/render/Viewport.hpp"

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlWindow;

struct PumpResult {
    bool quit = false;
    int events = 0;
};

class EventPump {
public:
    explicit EventPump(SdlWindow& window) : window_(window) {}

    // Takes every waiting event; presses outside the viewport (on the bars) are dropped.
    PumpResult pump(Input& input, const Viewport& viewport);
    // Text input is on only while a text field has the focus, so typing keys do not reach
    // the game otherwise (and no on-screen keyboard shows where there is one).
    void followFocus(bool fieldFocused);

private:
    bool handle(const SDL_Event& e, Input& input, const Viewport& viewport);
    Vec2 toPixels(int x, int y) const;

    SdlWindow& window_;
    bool textOn_ = true;  // SDL starts with text input on
    bool pressInside_ = false;
};

}  // namespace engine::sdl
