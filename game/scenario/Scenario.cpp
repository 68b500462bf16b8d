#include "game/scenario/Scenario.hpp"

#include <fstream>

#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"

namespace game {

namespace {
template <class T>
bool read(const nlohmann::json& j, const char* key, T& out, std::string* error) {
    if (!j.contains(key)) return true;
    try {
        out = j.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        if (error) *error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
}

bool readSeat(const nlohmann::json& j, SeatSetup& seat, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "a seat must be an object";
        return false;
    }
    bool computer = false;
    bool ok = read(j, "square", seat.square, error) && read(j, "frozen", seat.frozen, error) &&
              read(j, "caught", seat.caught, error) && read(j, "timeouts", seat.timeouts, error) &&
              read(j, "computer", computer, error);
    if (ok && j.contains("computer")) seat.computer = computer;
    return ok;
}

bool validThrow(const std::array<int, 2>& t) {
    return t[0] >= 1 && t[0] <= 6 && t[1] >= 1 && t[1] <= 6;
}
}  // namespace

std::optional<Scenario> Scenario::fromJson(const nlohmann::json& data, std::string* error) {
    Scenario s;
    if (!data.is_object()) {
        if (error) *error = "a scenario is a JSON object";
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    if (!read(data, "scene", s.scene, error) || !read(data, "seed", seed, error) ||
        !read(data, "throws", s.throws, error) || !read(data, "choices", s.choices, error) ||
        !read(data, "stopAfterTurns", s.stopAfterTurns, error))
        return std::nullopt;
    if (data.contains("seed")) s.seed = seed;
    if (data.contains("seats")) {
        const auto& seats = data.at("seats");
        if (!seats.is_array() || seats.size() > 4) {
            if (error) *error = "\"seats\" is a list of at most four seats";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < seats.size(); ++i)
            if (!readSeat(seats[i], s.seats[i], error)) return std::nullopt;
    }
    for (const auto& t : s.throws)
        if (!validThrow(t)) {
            if (error) *error = "a die shows 1 to 6";
            return std::nullopt;
        }
    return s;
}

std::optional<Scenario> Scenario::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    auto data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        if (error) *error = path + " is not JSON";
        return std::nullopt;
    }
    return fromJson(data, error);
}

namespace {
void placeSeat(Manager& m, player& p, const SeatSetup& setup, engine::Resources& res) {
    if (setup.square >= 0) {
        p.lastPoint = setup.square;
        if (engine::GameObject* sq = m.squareObject(setup.square))
            p.gameObject().setPosition(sq->position());
        if (wapoint* w = m.square(setup.square)) p.SetNextPoint(*w);
    }
    if (setup.frozen) {
        p.freez = 1;
        if (p.state) {
            p.state->sprite = res.loadSprite("Textures/ui/ice");
            p.state->gameObject().setActive(true);
        }
        if (p.iceShine) p.iceShine->setTrigger("ice");
    }
    if (setup.caught) {
        p.spiderbit = 1;
        if (p.state) {
            p.state->sprite = res.loadSprite("Textures/ui/spider");
            p.state->gameObject().setActive(true);
        }
        if (p.web) p.web->setTrigger("web");
    }
    p.remaintime = setup.timeouts;
    for (int k = setup.timeouts; k < 3; ++k)
        if (k >= 0 && p.reamintimeImg[static_cast<std::size_t>(k)])
            p.reamintimeImg[static_cast<std::size_t>(k)]->gameObject().setActive(false);
    if (setup.computer) p.AI = *setup.computer;
}
}  // namespace

bool applyScenario(engine::Scene& scene, const Scenario& scenario, std::string* error) {
    Manager* m = Manager::getinstance;
    if (!m || &m->scene() != &scene) {
        if (error) *error = "the running scene is not a game scene";
        return false;
    }
    for (const auto& seat : scenario.seats)
        if (seat.square >= 0 && !m->square(seat.square)) {
            if (error) *error = "square " + std::to_string(seat.square) + " does not exist";
            return false;
        }
    for (std::size_t s = 0; s < 4; ++s)
        if (player* p = m->seat(static_cast<int>(s)))
            placeSeat(*m, *p, scenario.seats[s], scene.engine().resources());
    if (m->dice)
        for (const auto& t : scenario.throws) m->dice->scriptedThrows.push_back(t);
    auto& driver = scene.create("ScenarioDriver").addComponent<ScenarioDriver>();
    driver.choices = scenario.choices;
    return true;
}

void ScenarioDriver::update(float) {
    Manager* m = Manager::getinstance;
    player* seat0 = m ? m->seat(0) : nullptr;
    if (!m || !seat0 || !m->dice || seat0->AI || m->turn != 0 || !seat0->ready) return;
    if (m->dice->DiceState == DiceStates::Idle) {
        m->dice->onDiceClick(0);
    } else if (m->dice->DiceState == DiceStates::Choosing) {
        int die = nextChoice_ < choices.size() ? choices[nextChoice_] : 0;
        ++nextChoice_;
        m->dice->onDiceClick(die == 1 ? 1 : 0);
    }
}

}  // namespace game
