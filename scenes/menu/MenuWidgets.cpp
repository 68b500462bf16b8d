/*
 * Makes the small UI pieces that the menu's panels are put together from. One function creates a
 * placed object, others add an image or a text to an object they are given, and the pressable
 * controls combine these steps. A press either runs a menu operation found by name or, for the
 * close control, acts directly on the object to hide.
 */
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MenuLog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

using engine::GameObject;

GameObject& element(engine::Scene& scene, const std::string& name, GameObject* parent,
                    engine::Vec2 at, engine::Vec2 size) {
    GameObject& o = scene.create(name, parent);
    o.addComponent<engine::RectTransform>().place(at, size);
    return o;
}

engine::Image& picture(GameObject& o, const std::string& sprite) {
    auto& img = o.addComponent<engine::Image>();
    if (!sprite.empty()) img.sprite = o.scene().engine().resources().loadSprite(sprite);
    return img;
}

engine::Text& label(GameObject& o, std::string value, float size, engine::Color color) {
    auto& t = o.addComponent<engine::Text>(std::move(value));
    t.fontSize = size;
    t.color = color;
    t.alignment = engine::Text::Alignment::MiddleCenter;
    return t;
}

GameObject& button(engine::Scene& scene, const std::string& name, GameObject* parent,
                   engine::Vec2 at, engine::Vec2 size, game::MainMenu& m,
                   const std::string& operation, const std::string& sprite) {
    GameObject& o = element(scene, name, parent, at, size);
    picture(o, sprite);
    o.addComponent<engine::Button>().bind(m, operation);
    return o;
}

GameObject& closer(engine::Scene& scene, GameObject& parent, engine::Vec2 at, GameObject& target,
                   const std::string& logName, bool isNotice) {
    GameObject& o = element(scene, "close", &parent, at, {64, 64});
    picture(o, "Textures/ui/btn/BTN-Close");
    engine::Engine& engine = scene.engine();
    // The name is captured by value, because the caller's string may be gone by the time of the
    // press. The target and the engine are captured by reference, so both must live as long as
    // this control.
    o.addComponent<engine::Button>().onClick([&engine, &target, logName, isNotice] {
        target.setActive(false);
        if (isNotice)
            game::menulog::notice(engine, logName, false);
        else
            game::menulog::dialog(engine, logName, false);
    });
    return o;
}

}  // namespace scenes::menu
