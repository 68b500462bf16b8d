#include "game/scenario/Scenario.hpp"

#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "game/scenario/ScenarioDriver.hpp"

namespace game {

namespace {
// The piece stands on the square as a move that ended there leaves it: heading for the next
// square, and on a shortcut entry or a junction for where it leads. (Its figure turns with its
// first step: the seats' figures are only chosen half a second into the scene.)
void placeOnSquare(Manager& m, player& p, int number) {
    p.lastPoint = number;
    if (engine::GameObject* sq = m.squareObject(number)) p.gameObject().setPosition(sq->position());
    wapoint* w = m.square(number);
    if (!w) return;
    p.SetNextPoint(*w);
    if (w->item == items::cutWay || w->item == items::cutWayPoint)
        if (engine::GameObject* towards = m.squareObject(w->posNumber)) p.target = towards;
}

void showBadge(player& p, engine::Resources& res, const char* sprite) {
    if (!p.state) return;
    p.state->sprite = res.loadSprite(sprite);
    p.state->gameObject().setActive(true);
}

void placeSeat(Manager& m, player& p, const SeatSetup& setup, engine::Resources& res) {
    if (setup.square >= 0) placeOnSquare(m, p, setup.square);
    if (setup.frozen) {
        p.freez = 1;
        showBadge(p, res, "Textures/ui/ice");
        if (p.iceShine) p.iceShine->setTrigger("ice");
    }
    if (setup.caught) {
        p.spiderbit = 1;
        showBadge(p, res, "Textures/ui/spider");
        if (p.web) p.web->setTrigger("web");
    }
    p.remaintime = setup.timeouts;
    for (int k = setup.timeouts; k < 3; ++k)
        if (p.reamintimeImg[static_cast<std::size_t>(k)])
            p.reamintimeImg[static_cast<std::size_t>(k)]->gameObject().setActive(false);
    // As after a third time-out: marked out of time, over any other badge.
    if (setup.timeouts == 0) showBadge(p, res, "Textures/ui/dc");
    if (setup.computer) p.AI = *setup.computer;
}

// The fallback is the local match an online wait ends in: online, yet every seat played here.
void setMode(ScenarioMode mode) {
    const bool fallback = mode == ScenarioMode::Fallback;
    Manager::onlinemode = fallback;
    Manager::Aimode = true;
    Manager::offlinemode = !fallback;
}
}  // namespace

bool applyScenario(engine::Scene& scene, const Scenario& scenario, std::string* error) {
    Manager* m = Manager::getinstance;
    if (!m || &m->scene() != &scene) {
        if (error) *error = "the running scene is not a game scene";
        return false;
    }
    for (std::size_t s = 0; s < 4; ++s) {
        const int square = scenario.seats[s].square;
        if (square >= 0 && !m->square(square)) {
            if (error)
                *error = "seat " + std::to_string(s) + ": square " + std::to_string(square) +
                         " does not exist on " + scene.name();
            return false;
        }
    }
    if (scenario.mode) setMode(*scenario.mode);
    for (std::size_t s = 0; s < 4; ++s)
        if (player* p = m->seat(static_cast<int>(s)))
            placeSeat(*m, *p, scenario.seats[s], scene.engine().resources());
    if (m->dice)
        for (const auto& t : scenario.throws) m->dice->scriptedThrows.push_back(t);
    m->draws = scenario.draws;
    auto& driver = scene.create("ScenarioDriver").addComponent<ScenarioDriver>();
    for (std::size_t s = 0; s < 4; ++s) driver.turns[s] = scenario.seats[s].turns;
    driver.choices = scenario.choices;
    return true;
}

}  // namespace game
