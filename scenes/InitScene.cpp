#include "scenes/InitScene.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Manager.hpp"
#include "menu/init.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes {

using engine::GameObject;

namespace {
// The logo starts with its lower half in view above its place and slides down into it.
constexpr engine::Vec3 kLogoStart{0, 6.9f, 0};
// The notice sits in the lower half of the screen, clear of the logo at rest.
constexpr engine::Vec2 kNoticeAt{0, -330}, kNoticeSize{560, 240};
constexpr engine::Vec2 kTriesAt{0, -72}, kTriesSize{520, 40};  // in the card's lower strip

GameObject& picture(engine::Scene& scene, const std::string& name, const std::string& sprite,
                    engine::Vec3 at, int order) {
    GameObject& o = scene.create(name);
    o.setLocalPosition(at);
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = scene.engine().resources().loadSprite(sprite);
    r.order = order;
    return o;
}

GameObject& uiElement(engine::Scene& scene, const std::string& name, GameObject* parent,
                      engine::Vec2 at, engine::Vec2 size) {
    GameObject& o = scene.create(name, parent);
    o.addComponent<engine::RectTransform>().place(at, size);
    return o;
}

// The no-connection notice, hidden until a check-in fails, with the count of failed tries.
GameObject& notice(engine::Scene& scene, game::init& controller) {
    GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& dc = uiElement(scene, "dc", &canvas, kNoticeAt, kNoticeSize);
    dc.addComponent<engine::Image>().sprite =
        scene.engine().resources().loadSprite("Textures/init/dc");
    GameObject& tries = uiElement(scene, "tries", &dc, kTriesAt, kTriesSize);
    auto& text = tries.addComponent<engine::Text>(std::string{});
    text.fontSize = 20;
    text.color = {0.17f, 0.14f, 0.25f, 1};  // the ink of the art
    text.alignment = engine::Text::Alignment::MiddleCenter;
    controller.tries = &text;
    dc.setActive(false);
    return dc;
}
}  // namespace

std::string sceneAfterCheckIn() {
    return kMainMenuScene;
}

void openSceneAfterCheckIn(engine::Engine& engine) {
    engine.loadScene(sceneAfterCheckIn());
}

void buildInitScene(engine::Scene& scene) {
    GameObject& camera = scene.create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    camera.addComponent<engine::Camera>().orthographicSize = 6.4f;

    // The backdrop first: the window also fills the spare sides of a wide screen with it.
    picture(scene, "background", "Textures/init/background", {0, 0, 0}, -10);
    GameObject& logo = picture(scene, "logo", "Textures/init/logo", kLogoStart, 0);

    GameObject& controllerObj = scene.create("init");
    auto& controller = controllerObj.addComponent<game::init>();
    controller.logo = &logo;
    controller.dc = &notice(scene, controller);
    controller.backend = game::Manager::backendHost;
    engine::Engine& engine = scene.engine();
    controller.leave = [&engine] { openSceneAfterCheckIn(engine); };
}

}  // namespace scenes
