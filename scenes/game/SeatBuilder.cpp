// The four seats: their pieces with the 18 figures, badges and animations, wired to their
// panels on the canvas, and the dice.

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Dice.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "presentation/DicePlace.hpp"
#include "presentation/TurnCue.hpp"
#include "scenes/game/Animations.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

using engine::GameObject;

namespace {
// Puts an effect on a child object with its own Animator, apart from the walk animator that
// buildPiece adds to the piece itself. The caller stores the address of what is returned, so the
// child has to live as long as the player that points to it.
engine::Animator& animatorChild(engine::Scene& scene, GameObject& parent, const char* name,
                                Controller controller) {
    GameObject& o = scene.create(name, &parent);
    auto& a = o.addComponent<engine::Animator>();
    a.setController(std::move(controller));
    return a;
}

// Finds the panel's parts by child name, so renaming one where the panel is built cuts the link
// here. The name and the lights are tested before their component is read, and a missing one
// leaves the player's field as it was.
void wireToPanel(game::player& p, GameObject& panel) {
    p.role = panel.child("role");
    p.myturn = panel.child("myturn");
    p.opturn = panel.child("opturn");
    if (GameObject* name = panel.child("name")) p.username = name->getComponent<engine::Text>();
    for (int k = 0; k < 3; ++k)
        if (GameObject* light = panel.child("light_" + std::to_string(k)))
            p.reamintimeImg[static_cast<std::size_t>(k)] = light->getComponent<engine::Image>();
}

// Copies m.dice into the player and reads the seat's slot in m.avatarUi, so both must be set
// before this runs; pointing m.dice elsewhere later does not reach a player already built. The
// seat number s also indexes board.speeds, m.avatarUi and m.players, so it must stay within all
// three.
void buildPiece(engine::Scene& scene, GameObject& game, const game::BoardData& board, int s,
                game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    GameObject& piece = scene.create("player_" + std::to_string(s), &game);
    piece.setTag("player");
    piece.setLocalPosition({board.start.x, board.start.y, 0});
    // The stand in the seat's colour, under the figure and wider than its ice.
    auto& stand = scene.create("stand", &piece).addComponent<engine::SpriteRenderer>();
    stand.sprite = res.loadSprite("Textures/board/piece_" + std::to_string(s));
    stand.order = 4;
    // The figures only show which avatar a seat plays and which way it faces: a scene built
    // for a run nobody watches goes without.
    for (int i = 0; i < (scene.engine().watched() ? 18 : 0); ++i) {
        GameObject& fig = scene.create("avatar_" + std::to_string(i), &piece);
        // At scale 0 none of the 18 can be seen, though the objects stay active; a figure shows
        // only once its scale is raised.
        fig.setLocalScale(0);
        scene.create("img", &fig).addComponent<engine::SpriteRenderer>().order = 5;
    }
    auto& p = piece.addComponent<game::player>();
    p.id = s;
    p.manager = &m;
    p.dice = m.dice;
    p.speed = board.speeds[static_cast<std::size_t>(s)];
    p.collider =
        &piece.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, board.pieceRadius);
    auto& walk = piece.addComponent<engine::Animator>();
    walk.setController(pieceController());
    // The walk and effect animators are both marked this way, while ice and web keep the default.
    walk.mattersToRules = false;
    p.pieceAnimator = &walk;
    p.iceShine = &animatorChild(scene, piece, "ice", iceController());
    p.web = &animatorChild(scene, piece, "web", webController());
    p.effect = &animatorChild(scene, piece, "effect", effectController());
    p.effect->mattersToRules = false;
    GameObject& badge = scene.create("state", &piece);
    badge.setLocalPosition({0, 0.45f, 0});
    p.state = &badge.addComponent<engine::Image>();
    badge.setActive(false);
    GameObject& skeleton = scene.create("skeleton", &piece);
    skeleton.addComponent<engine::SpriteRenderer>().sprite =
        res.loadSprite("Textures/props/skeleton");
    skeleton.setActive(false);
    p.skeletobj = &skeleton;
    p.snow_ = snowballTemplate(res);
    p.portal = portalTemplate();
    p.prize_ = numberPopupTemplate(res);
    p.powerUp_ = powerUpTemplate(res);
    // A seat with an empty panel slot is still built and registered, only without its panel links.
    if (GameObject* panel = m.avatarUi[static_cast<std::size_t>(s)]) wireToPanel(p, *panel);
    // Registered even though the piece is hidden next, so a filled slot does not mean that the
    // seat is playing.
    m.players[static_cast<std::size_t>(s)] = &p;
    piece.setActive(false);  // shown when the seat takes part in the match
}
}  // namespace

namespace {
// Tests run from the broadest to the narrowest, and the first that holds decides. With m.turn and
// Myturn both 2 and a human in seat 2, idle dice give Throw and choosing dice give Choose; if that
// seat is an AI, both give Waiting.
game::TurnCue::Phase turnPhase(const game::Manager& m, const game::Dice& dice) {
    using Phase = game::TurnCue::Phase;
    if (!m.ready) return Phase::NotStarted;
    const game::player* p = m.seat(m.turn);
    // The null test on p must stay ahead of p->AI, which reads through it.
    if (m.GameEnd || m.turn != game::Server::Myturn || !p || p->AI) return Phase::Waiting;
    if (dice.DiceState == game::DiceStates::Idle) return Phase::Throw;
    if (dice.DiceState == game::DiceStates::Choosing) return Phase::Choose;
    return Phase::Waiting;
}

// Runs after buildDice has filled both diceImg slots, because the cue takes its dice images from
// them here.
void buildTurnCue(engine::Scene& scene, GameObject& diceObj, engine::Image& glow, game::Manager& m,
                  game::Dice& dice) {
    engine::Resources& res = scene.engine().resources();
    GameObject& label = uiElement(scene, "cue", &diceObj, {0, 92}, {380, 56});
    auto& plate = label.addComponent<engine::Image>();
    plate.sprite = res.loadSprite("Textures/ui/turncue");
    plate.raycastTarget = false;
    auto& text = label.addComponent<engine::Text>();
    text.fontSize = 26;
    text.color = {1, 1, 1, 1};
    text.alignment = engine::Text::Alignment::MiddleCenter;
    label.setActive(false);
    auto& cue = diceObj.addComponent<game::TurnCue>();
    cue.dice = dice.diceImg;
    cue.glow = &glow;
    cue.label = &text;
    // Worked out anew at each call, so the cue holds no turn state of its own to keep in step.
    // Both captures are references: the manager and the dice must outlive the cue.
    cue.phase = [&m, &dice] { return turnPhase(m, dice); };
}
}  // namespace

// Needs the canvas in the scene and m.avatarUi filled, and must run before buildSeats, whose
// players take m.dice. Empty panel slots still add a null to playerui, which keeps its indices
// equal to the seat numbers.
void buildDice(engine::Scene& scene, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    GameObject* canvas = scene.find("/Canvas");
    GameObject& diceObj = uiElement(scene, "Dice", canvas, {0, 0}, {200, 100});
    auto& dice = diceObj.addComponent<game::Dice>();
    dice.manager = &m;
    m.dice = &dice;
    // Made first, so that it lies behind the dice.
    GameObject& glow = uiElement(scene, "glow", &diceObj, {0, 0}, {240, 140});
    auto& glowImg = glow.addComponent<engine::Image>();
    glowImg.sprite = res.loadSprite("Textures/ui/turnglow");
    glowImg.raycastTarget = false;
    glow.setActive(false);
    for (int i = 0; i < 2; ++i) {
        // The dice are 90 wide and centred at -50 and 50, so they span -95 to -5 and 5 to 95: a
        // gap of 10 inside the 200 wide parent.
        const engine::Vec2 at{i == 0 ? -50.0f : 50.0f, 0};
        GameObject& die = uiElement(scene, "die_" + std::to_string(i), &diceObj, at, {90, 90});
        auto& img = die.addComponent<engine::Image>();
        img.sprite = res.loadSprite("Textures/dice/img/0");
        die.addComponent<engine::Button>().bind(dice, "onDiceClick_" + std::to_string(i));
        dice.diceImg[static_cast<std::size_t>(i)] = &img;
        // The rolling animation has the same place and size as its die but is a separate object,
        // so it can be shown or hidden without touching the die's image or button.
        GameObject& roll = uiElement(scene, "roll_" + std::to_string(i), &diceObj, at, {90, 90});
        auto& anim = roll.addComponent<engine::Animator>();
        anim.setController(diceController());
        dice.diceAnimator[static_cast<std::size_t>(i)] = &anim;
        roll.setActive(false);
    }
    // The dice drift across to the marker of the own seat's panel: where they stand beside
    // it on that seat's turn.
    for (GameObject* panel : m.avatarUi)
        dice.playerui.push_back(
            panel ? &uiElement(scene, "dicespot", panel, game::dicePlaceBeside(true).at, {0, 0})
                  : nullptr);
    // Until the first turn starts they wait beside the bottom panel, where seat 0 plays them.
    if (m.avatarUi[0]) game::placeDiceBeside(diceObj, *m.avatarUi[0], true);
    buildTurnCue(scene, diceObj, glowImg, m, dice);
    // A child of the canvas, not of the dice, so it stays put when the dice move between panels.
    GameObject& alarm = uiElement(scene, "alarm", canvas, {0, -250}, {300, 80});
    dice.alarm = &alarm.addComponent<engine::Image>();
    alarm.setActive(false);
}

void buildSeats(engine::Scene& scene, const game::BoardData& board, game::Manager& m) {
    GameObject& game = scene.create("game");
    for (int s = 0; s < 4; ++s) buildPiece(scene, game, board, s, m);
}

}  // namespace scenes::detail
