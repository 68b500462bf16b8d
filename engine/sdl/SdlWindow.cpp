#include "engine/sdl/SdlWindow.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine::sdl {

namespace {
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}

// The video drivers that show nothing: SDL falls back to them when it finds no display.
bool drawsOffScreen(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether SDL_VIDEODRIVER (a name or a list of them, in any case) asks for `driver`.
bool askedFor(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view asked = hint ? hint : "";
    while (!asked.empty()) {
        const std::size_t comma = std::min(asked.find(','), asked.size());
        if (sameName(asked.substr(0, comma), driver)) return true;
        asked.remove_prefix(std::min(comma + 1, asked.size()));
    }
    return false;
}

SDL_Renderer* makeRenderer(SDL_Window* window, bool offScreen, bool& vsync) {
    SDL_Renderer* r = nullptr;
    if (offScreen) {
        // Off screen, SDL's OpenGL renderer runs on the processor (Mesa's llvmpipe) behind a
        // buffer whose present waits for nothing: frames drawn as fast as they come pile up
        // in the driver without end, and its threads take every core. The software renderer
        // draws into plain memory at once, and so does the window (no OpenGL texture behind
        // it either) unless SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION say otherwise.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER))
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // What was asked for is not always what is given (SDL_RENDER_DRIVER may choose). The
    // software renderer says it waits for the display whatever it does.
    SDL_RendererInfo info;
    vsync = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
            !(info.flags & SDL_RENDERER_SOFTWARE);
    return r;
}

void playSilently(const char* why, const char* detail) {
    std::fprintf(stderr, "dicerace: %s%s%s%s; playing silently\n", why, *detail ? " (" : "", detail,
                 *detail ? ")" : "");
}

// Sound is welcome but not needed: a machine without a sound device still plays, and says so
// once. The devices are counted before one is opened: asked to open a device that is not
// there, ALSA prints a screenful of errors of its own.
bool openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        playSilently("no sound", SDL_GetError());
        return false;
    }
    if (SDL_GetNumAudioDevices(0) == 0) {  // -1 means the driver cannot tell: it is tried
        playSilently("no sound device", "");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        playSilently("the sound device cannot be opened", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(24);
    return true;
}
// The asked-for size, made smaller (keeping its shape) when the screen cannot hold it: an
// 800-pixel-tall window on a 768-pixel laptop screen would hang off the bottom.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || height <= 0) return;
    const int room = usable.h * 92 / 100;
    if (height <= room) return;
    width = std::max(1, width * room / height);
    height = room;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // smooth scaling of pictures
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(error, "SDL cannot start");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Without a display SDL draws off screen, and the game would play on where nobody sees
    // it; tests and screenshots ask for that driver by name.
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    if (drawsOffScreen(driver) && !askedFor(driver)) {
        if (error)
            *error =
                "no display found (neither X11 nor Wayland); run with --headless, or set "
                "SDL_VIDEODRIVER=offscreen to draw where nobody sees it";
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        fail(error, "the font library cannot start");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    if (options.fitScreen) fitToScreen(width, height);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        fail(error, "no window");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    w->renderer_ = makeRenderer(w->window_, drawsOffScreen(driver), w->vsync_);
    if (!w->renderer_) {
        fail(error, "no renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->audioOpen_ = openAudio();
    return w;
}

SdlWindow::~SdlWindow() {
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "?";
    return info.name;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

Viewport SdlWindow::viewport(Vec2 reference) const {
    int w = 0, h = 0;
    outputSize(w, h);
    return Viewport::fit(w, h, reference);
}

void SdlWindow::allowScreenSleep(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const std::string& path, std::string* error) const {
    int w = 0, h = 0;
    outputSize(w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!shot) return fail(error, "no memory for the screenshot");
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) fail(error, "the window cannot be read");
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) ok = fail(error, "cannot write " + path);
    SDL_FreeSurface(shot);
    return ok;
}

void SdlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setIcon(const std::string& imagePath) {
    if (SDL_Surface* icon = IMG_Load(imagePath.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace engine::sdl
