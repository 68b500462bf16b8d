/*
 * Drains SDL's event queue once per pump and turns what the game understands into calls on Input.
 * Mouse positions go from window points to output pixels and then, through the viewport, to canvas
 * points. A press and its release are tied together by one flag that outlives the pump, since they
 * may arrive in different frames.
 */
#include "engine/sdl/EventPump.hpp"

#include <SDL.h>

#include "engine/input/Input.hpp"
#include "engine/sdl/SdlWindow.hpp"

namespace engine::sdl {

Vec2 EventPump::toPixels(int x, int y) const {
    // Mouse positions come in window points; drawing is in output pixels (more of them on
    // high-density screens).
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.window(), &ww, &wh);
    window_.outputSize(pw, ph);
    // A window 720 points wide with 1440 output pixels gives a factor of 2. A size of 0 falls back
    // to 1 instead of dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1;
    const float sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    return {x * sx, y * sy};
}

bool EventPump::handle(const SDL_Event& e, Input& input, const Viewport& viewport) {
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                const Vec2 p = toPixels(e.button.x, e.button.y);
                pressInside_ = viewport.containsPixel(p);
                if (pressInside_) input.pointerDown(viewport.pixelToCanvas(p));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The release follows its press, not its own position: one dragged off the viewport
            // still ends the press, and one that began on the bars is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && pressInside_) {
                input.pointerUp(viewport.pixelToCanvas(toPixels(e.button.x, e.button.y)));
                pressInside_ = false;
            }
            break;
        case SDL_TEXTINPUT:
            input.text(e.text.text);
            break;
        case SDL_KEYDOWN:
            // Tested before the game's keys, or Alt+Return would also reach the input as Enter.
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                window_.toggleFullscreen();  // the window's own key, never the game's
                break;
            }
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input.key(Key::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.key(Key::Enter);
                    break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    input.key(Key::Escape);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return false;
}

PumpResult EventPump::pump(Input& input, const Viewport& viewport) {
    PumpResult r;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ++r.events;
        // A quit does not end the loop; the events queued behind it are still handled.
        if (handle(e, input, viewport)) r.quit = true;
    }
    return r;
}

void EventPump::followFocus(bool fieldFocused) {
    // SDL is called only on a change. As textOn_ starts true, a first call without a focused field
    // does switch text input off.
    if (fieldFocused == textOn_) return;
    textOn_ = fieldFocused;
    if (textOn_)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine::sdl
