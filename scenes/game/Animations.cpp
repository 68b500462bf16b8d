/*
 * Each builder lists states and trigger-driven transitions and hands them to make, which returns
 * them as a shared read-only controller, or null if they fail validation. A state row gives name,
 * length, following state and whether it loops; a transition row gives source, trigger and
 * destination, with "*" for any source. Builders without arguments keep the result in a static, so
 * later calls return the same object; the two with an argument build a new one each time.
 */
#include "scenes/game/Animations.hpp"

#include <string>

namespace scenes {

using engine::AnimatorController;

namespace {
// The error text is dropped, so a failure shows only as null, and a null kept in a builder's
// static stays for the whole process.
Controller make(AnimatorController c) {
    std::string error;
    if (!c.validate(&error)) return nullptr;  // a broken controller is a bug caught by the tests
    return std::make_shared<const AnimatorController>(std::move(c));
}
}  // namespace

Controller pieceController() {
    static const Controller c = make({"idle",
                                      {{"idle", 1, "", true}, {"walk", 0.4f, "", true}},
                                      {{"*", "move", "walk"}, {"*", "stop", "idle"}},
                                      {}});
    return c;
}

Controller iceController() {
    // "ice" plays for 0.3 s and passes to "iceEnd", which holds until "fade". The only way into
    // "melt" is from "iceEnd", so a "fade" during the first 0.3 s matches no transition.
    static const Controller c = make({"none",
                                      {{"none", 1, "", true},
                                       {"ice", 0.3f, "iceEnd", false},
                                       {"iceEnd", 1, "", true},
                                       {"melt", 0.3f, "none", false}},
                                      {{"*", "ice", "ice"}, {"iceEnd", "fade", "melt"}},
                                      {}});
    return c;
}

Controller webController() {
    // "web" holds until "webend", which has a transition from that state alone; "webOff" then
    // returns to "none" after 0.3 s.
    static const Controller c =
        make({"none",
              {{"none", 1, "", true}, {"web", 1, "", true}, {"webOff", 0.3f, "none", false}},
              {{"*", "web", "web"}, {"web", "webend", "webOff"}},
              {}});
    return c;
}

Controller effectController() {
    static const Controller c = [] {
        AnimatorController a{"none", {{"none", 1, "", true}}, {}, {}};
        for (int id : {8, 14, 15, 16, 17}) {
            std::string name = "player_extra_" + std::to_string(id);
            // State and trigger share one name: "player_extra_14" starts the state of that name,
            // which falls back to "none" after 0.8 s.
            a.states.push_back({name, 0.8f, "none", false});
            a.transitions.push_back({"*", name, name});
        }
        return make(std::move(a));
    }();
    return c;
}

Controller diceController() {
    static const Controller c = [] {
        AnimatorController a{"idle", {{"idle", 1, "", true}, {"end", 1, "", true}}, {}, {}};
        for (int set = 0; set < 9; ++set) {
            std::string name = "dice_" + std::to_string(set);
            // Trigger "dice_4" starts "roll_4". All nine rolls run into the same "end", and
            // nothing leads back to "idle".
            a.states.push_back({"roll_" + std::to_string(set), 0.8f, "end", false});
            a.transitions.push_back({"*", name, "roll_" + std::to_string(set)});
        }
        return make(std::move(a));
    }();
    return c;
}

Controller snakeController(int index) {
    // The trigger carries the index, so the controller can't be shared between snakes: snake 2
    // answers to "snake_2" only.
    std::string trigger = "snake_" + std::to_string(index);
    return make({"rest",
                 {{"rest", 1, "", true}, {"bite", 1.2f, "rest", false}},
                 {{"*", trigger, "bite"}},
                 {}});
}

Controller spiderController() {
    static const Controller c = make({"rest",
                                      {{"rest", 1, "", true}, {"attack", 1, "rest", false}},
                                      {{"*", "attack", "attack"}},
                                      {}});
    return c;
}

Controller monsterController() {
    // An attack lasts 1 s and leaves the monster "angry" until "fade", which may come in any state
    // and hides it after 0.5 s.
    static const Controller c = make({"hidden",
                                      {{"hidden", 1, "", true},
                                       {"attack", 1, "angry", false},
                                       {"angry", 1, "", true},
                                       {"fade", 0.5f, "hidden", false}},
                                      {{"*", "attack", "attack"}, {"*", "fade", "fade"}},
                                      {}});
    return c;
}

Controller loopController(const char* name) {
    // With a single looping state and no transitions, the prop never leaves it.
    return make({name, {{name, 2, "", true}}, {}, {{"offset", 0}}});
}

Controller smokeController() {
    static const Controller c = make(
        {"none", {{"none", 1, "", true}, {"puff", 2, "none", false}}, {{"*", "show", "puff"}}, {}});
    return c;
}

Controller burstController() {
    // The whole burst takes 0.35 + 0.4 = 0.75 s, and a new "burst" may restart it from any state.
    static const Controller c = make(
        {"gone",
         {{"gone", 1, "", true}, {"burst", 0.35f, "fade", false}, {"fade", 0.4f, "gone", false}},
         {{"*", "burst", "burst"}},
         {}});
    return c;
}

Controller rabbitController() {
    static const Controller c = make(
        {"sit", {{"sit", 1, "", true}, {"run", 1.5f, "sit", false}}, {{"*", "run", "run"}}, {}});
    return c;
}

}  // namespace scenes
