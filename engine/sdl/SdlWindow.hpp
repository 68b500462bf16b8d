#pragma once

// The game's window: SDL with its image, font and sound libraries started for the life of
// this object, one resizable window and its renderer. Accelerated and vsync'd where the
// machine offers it, SDL's software renderer otherwise (or when SDL_RENDER_DRIVER says so) and
// always off screen.

#include <memory>
#include <string>

#include "engine/render/Viewport.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct WindowOptions {
    int width = 450;
    int height = 800;
    std::string title = "Dice Race";
    bool hidden = false;  // for tests that no one watches
    // Shrinks the window, keeping its shape, when the screen is too small for it. Screenshots
    // and benchmarks keep the size they ask for.
    bool fitScreen = false;
};

class SdlWindow {
public:
    // Null, with the reason in `error`, when no window can be made. Without a display SDL
    // would draw off screen; that is refused unless SDL_VIDEODRIVER asks for it.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;
    // Whether presenting waits for the display; a renderer may say so and not do it.
    bool vsync() const { return vsync_; }
    // The display's refresh rate in frames a second; 0 when it is not known.
    int refreshRate() const;
    bool audioOpen() const { return audioOpen_; }

    // The drawable size in pixels (larger than the window size on high-density screens).
    void outputSize(int& width, int& height) const;
    Viewport viewport(Vec2 reference) const;
    void present();
    // Writes what was drawn last as a PNG; false with the reason in `error`.
    bool screenshot(const std::string& path, std::string* error) const;
    void setIcon(const std::string& imagePath);
    void toggleFullscreen();
    // Whether the display may dim and sleep while the game runs (the system's choice) or
    // must stay awake.
    void allowScreenSleep(bool allowed);

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool audioOpen_ = false;
};

}  // namespace engine::sdl
