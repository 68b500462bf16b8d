#include "engine/sdl/GameView.hpp"

#include <cstdio>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/sdl/MixerAudio.hpp"
#include "engine/sdl/SoundFiles.hpp"

namespace engine::sdl {

namespace {
// The engine owns its resolver; the painter reads the same picture index.
class PictureIndex : public SpriteResolver {
public:
    explicit PictureIndex(const PictureFiles& files) : files_(files) {}
    bool exists(std::string_view path) const override { return files_.exists(path); }

private:
    const PictureFiles& files_;
};

std::optional<StateArt> loadStateArt(const std::string& file) {
    std::string error;
    auto art = StateArt::fromFile(file, &error);
    if (!art) std::fprintf(stderr, "dicerace: %s; animations show still pictures\n", error.c_str());
    return art;
}
}  // namespace

std::unique_ptr<GameView> GameView::open(const WindowOptions& options, const std::string& assetDir,
                                         std::string* error) {
    std::unique_ptr<GameView> v(new GameView());
    v->assetDir_ = assetDir;
    v->window_ = SdlWindow::open(options, error);
    if (!v->window_) return nullptr;
    v->pictures_ = std::make_unique<PictureFiles>(assetDir + "/art");
    if (v->pictures_->size() == 0)
        std::fprintf(stderr, "dicerace: no pictures in %s/art\n", assetDir.c_str());
    v->window_->setIcon(assetDir + "/art/Textures/icon.svg");
    v->states_ = loadStateArt(assetDir + "/art/states.json");
    v->texts_ = std::make_unique<TextPainter>(v->window_->renderer(), "");
    v->painter_ = std::make_unique<Painter>(v->window_->renderer(), *v->pictures_, *v->texts_);
    v->events_ = std::make_unique<EventPump>(*v->window_);
    return v;
}

void GameView::connect(Engine& engine) {
    engine.resources().setSpriteResolver(std::make_unique<PictureIndex>(*pictures_));
    // Missing sounds are said whether or not there is a device to play them on; a folder
    // without any is said once, not once per sound.
    auto sounds = std::make_unique<SoundFiles>(assetDir_ + "/audio");
    if (sounds->size() == 0)
        std::fprintf(stderr, "dicerace: no sounds in %s; playing silently\n",
                     sounds->folder().string().c_str());
    else
        engine.resources().setClipResolver(std::move(sounds));
    if (window_->audioOpen()) engine.setAudio(std::make_unique<MixerAudio>(assetDir_ + "/audio"));
    // World presses go through the camera of whatever scene is running.
    engine.input().setCanvasToWorld([&engine, this](Vec2 c) {
        Camera* cam = engine.scene() ? Camera::main(*engine.scene()) : nullptr;
        if (!cam) return c;
        const Vec3 at = cam->gameObject().position();
        return viewport().canvasToScene(c, {at.x, at.y}, cam->orthographicSize);
    });
}

bool GameView::pumpInput(Engine& engine) {
    events_->followFocus(engine.input().focusedField() != nullptr);
    return events_->pump(engine.input(), viewport()).quit;
}

// SDL keeps the display awake from the start unless told otherwise; the game's own setting
// holds instead, from the first frame on.
void GameView::followScreenSleep(int sleepTimeout) {
    if (sleepTimeout_ == sleepTimeout) return;
    sleepTimeout_ = sleepTimeout;
    window_->allowScreenSleep(sleepTimeout != Screen::NeverSleep);
}

PaintCounts GameView::draw(Engine& engine) {
    followScreenSleep(engine.screen().sleepTimeout);
    if (engine.scene())
        buildDrawList(*engine.scene(), states_ ? &*states_ : nullptr, &engine.input(), list_);
    else
        list_.clear();
    return painter_->paint(list_, viewport());
}

}  // namespace engine::sdl
