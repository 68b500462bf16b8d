// Map props and ambience objects, the knock-back effect, the sound clips, and the templates of
// the self-removing effects.

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/snow.hpp"
#include "presentation/Behavior.hpp"
#include "presentation/Portal.hpp"
#include "presentation/Prize.hpp"
#include "presentation/Rabbit.hpp"
#include "presentation/Replay.hpp"
#include "presentation/Translate.hpp"
#include "scenes/game/Animations.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

using engine::GameObject;

namespace {
// The position is local to the parent, and order decides what is drawn over what.
GameObject& sprite(engine::Scene& scene, GameObject* parent, const std::string& name,
                   const std::string& path, engine::Vec3 at, int order) {
    GameObject& o = scene.create(name, parent);
    o.setLocalPosition(at);
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = scene.engine().resources().loadSprite(path);
    sr.order = order;
    return o;
}

// The animators belong to the scene objects made here; the returned pointers are only borrowed and
// hold no longer than those objects do.
std::vector<engine::Animator*> loopingProps(engine::Scene& scene, GameObject& root,
                                            const std::string& kind, int count, float y0) {
    std::vector<engine::Animator*> out;
    for (int i = 0; i < count; ++i) {
        // Lava lies on the ground under the squares; smoke and butterflies float over them.
        const int order = kind == "lava" ? -50 : 1;
        // Spreads the props across the board, lifting every second one by 0.4. With y0 at -5.6 the
        // first stands at (-2.8, -5.6), the second at (-0.9, -5.2) and the third at (1.0, -5.6).
        // The kind names both the object and its picture.
        GameObject& o =
            sprite(scene, &root, kind + "_" + std::to_string(i), "Textures/props/" + kind,
                   {-2.8f + 1.9f * i, y0 + 0.4f * (i % 2), 1}, order);
        auto& a = o.addComponent<engine::Animator>();
        // Smoke has a controller of its own; the other kinds share loopController, which is given
        // the kind's name.
        a.setController(kind == "smoke" ? smokeController() : loopController(kind.c_str()));
        a.mattersToRules = false;
        out.push_back(&a);
    }
    return out;
}
}  // namespace

// The map decides which controller fields are filled: lava, smoke and batrigid on map 1, butterfly
// on the others. The fields of the branch not taken stay as they were, so code that uses them has
// to allow for that. The evil sprite, the flower and the bird template are set up on every map.
void buildProps(engine::Scene& scene, const game::BoardData& board, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    GameObject& props = scene.create("props");
    // Order 6 draws it over the other props made here, whose highest order is the bat's 4.
    GameObject& evil = sprite(scene, &props, "evil", "Textures/props/evil", {0, 0, -1}, 6);
    auto& burst = evil.addComponent<engine::Animator>();
    burst.setController(burstController());
    burst.mattersToRules = false;
    evil.addComponent<game::replayOnShow>().trigger =
        "burst";  // unseen until a knock shows it again
    m.evil = &evil;
    if (board.mapid == 1) {
        m.lava = loopingProps(scene, props, "lava", 4, -5.6f);
        m.smoke = loopingProps(scene, props, "smoke", 3, 5.4f);
        GameObject& bat = sprite(scene, &props, "bat", "Textures/props/bat", {-3, -4, -1}, 4);
        m.batrigid = &bat.addComponent<engine::Body2D>();
        m.batrigid->mattersToRules = false;  // it flies over the board and touches nothing
    } else {
        // The butterflies keep to one edge of the board: along the bottom on map 0, where they
        // stand at -5.5 and -5.1, and along the top on the other map.
        m.butterfly = loopingProps(scene, props, "butterfly", 3, board.mapid == 0 ? -5.5f : 5.5f);
        GameObject& rabbit =
            sprite(scene, &props, "rabbit", "Textures/props/rabbit", {2.6f, -5.9f, 1}, 2);
        auto& run = rabbit.addComponent<engine::Animator>();
        run.setController(rabbitController());
        run.mattersToRules = false;
        rabbit.addComponent<game::rabbit>();
    }
    // In the top left corner beside the board, where it turns over no square.
    GameObject& flower =
        sprite(scene, &props, "flower", "Textures/props/flower", {-3.7f, 5.9f, 1}, 1);
    auto& spin = flower.addComponent<game::behavior>();
    spin.rotateSpeed = 1;
    spin.scaleRate = 0.08f;
    spin.scalespeed = 6;
    // Only the template is stored; no bird appears in the scene until something creates one from
    // it.
    m.bird.push_back(birdTemplate(res, board.mapid));
}

void fillClips(engine::Resources& res, game::Manager& m) {
    // Adds the shared folder, so each name below is just the clip's file name. These are plain
    // strings: renaming a controller field does not rename its sound.
    auto clip = [&](const char* name) { return res.loadClip(std::string("Sounds/") + name); };
    m.button = clip("button");
    m.Coin = clip("Coin");
    m.ding = clip("ding");
    m.fingersnap = clip("fingersnap");
    m.hissy_monster = clip("hissy_monster");
    m.hitOrthrow = clip("hitOrthrow");
    m.Ladder = clip("Ladder");
    m.map2_3 = clip("map2_3");
    m.single_dice = clip("single_dice");
    m.snake_hiss = clip("snake_hiss");
    m.spider_bite = clip("spider_bite");
    m.teleport = clip("teleport");
    m.winSound = clip("winSound");
    m.wrong = clip("wrong");
    m.iced = clip("iced");
}

// The clip and picture are loaded once, here, and captured by value. Each snowball then reuses
// them, and the template keeps no reference to res after this function returns.
engine::Template snowballTemplate(engine::Resources& res) {
    engine::AudioClip crack = res.loadClip("Sounds/ice_crack");
    engine::Sprite pic = res.loadSprite("Textures/props/snowball");
    return {"snowball", [crack, pic](GameObject& o) {
                o.addComponent<engine::SpriteRenderer>().sprite = pic;
                o.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, 0.12f);
                o.addComponent<game::snow>().ice_crack = crack;
            }};
}

engine::Template portalTemplate() {
    return {"portal", [](GameObject& o) {
                // This template is given no Resources, so it fetches the picture through the new
                // object's engine each time a portal is made.
                o.addComponent<engine::SpriteRenderer>().sprite =
                    o.engine().resources().loadSprite("Textures/props/portal");
                o.addComponent<game::portal>();
            }};
}

engine::Template numberPopupTemplate(engine::Resources& res) {
    // The order is a contract with game::prize, which receives the bare list: plus at 0, minus at
    // 1, then the digits, so digit n sits at n + 2 and 7 is found at 9. There are 12 pictures in
    // all.
    std::vector<engine::Sprite> number{res.loadSprite("Textures/ui/number/plus"),
                                       res.loadSprite("Textures/ui/number/minus")};
    for (int n = 0; n <= 9; ++n)
        number.push_back(res.loadSprite("Textures/ui/number/" + std::to_string(n)));
    return {"number", [number](GameObject& o) {
                auto& p = o.addComponent<game::prize>();
                p.number = number;
                // Sign and digit are two children set 0.12 to either side of the popup's centre.
                // Neither gets a picture here; game::prize holds both renderers and the list to
                // choose from. With a single digit renderer, a popup has room for one digit at a
                // time.
                GameObject& sign = o.scene().create("sign", &o);
                sign.setLocalPosition({-0.12f, 0, 0});
                p.prizeSing = &sign.addComponent<engine::SpriteRenderer>();
                GameObject& num = o.scene().create("num", &o);
                num.setLocalPosition({0.12f, 0, 0});
                p.prizenum = &num.addComponent<engine::SpriteRenderer>();
            }};
}

engine::Template powerUpTemplate(engine::Resources& res) {
    engine::Sprite pic = res.loadSprite("Textures/props/powerup");
    return {"powerUp", [pic](GameObject& o) {
                o.addComponent<engine::SpriteRenderer>().sprite = pic;
                // Sets the motion straight up and leaves destroy at its default, whereas the bird
                // below sets it.
                auto& t = o.addComponent<game::translate>();
                t.speed = 1.2f;
                t.dir = {0, 1, 0};
                t.timeDestory = 1.2f;
            }};
}

engine::Template birdTemplate(engine::Resources& res, int mapid) {
    // The map number is part of the file name, so every map needs its own bird picture. It is
    // chosen when the template is made, not when a bird appears.
    engine::Sprite pic = res.loadSprite("Textures/props/bird_" + std::to_string(mapid));
    return {"bird", [pic](GameObject& o) {
                o.addComponent<engine::SpriteRenderer>().sprite = pic;
                auto& t = o.addComponent<game::translate>();
                t.speed = 0.9f;
                // Mostly sideways with a slight climb: 0.15 up for every 2 across. The vector is
                // not of unit length, so bear that in mind when changing speed.
                t.dir = {2, 0.15f, 0};
                t.destroy = true;
                t.timeDestory = 8;
            }};
}

}  // namespace scenes::detail
