// Reads a scenario from JSON and refuses anything it would otherwise have to guess at: keys it
// does not know, numbers out of range or with a fraction where a whole number belongs, lists
// of the wrong length. Each message names the key, and the seat, throw or press it belongs to.

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "game/scenario/Scenario.hpp"

namespace game {

namespace {
using nlohmann::json;

// Collects the first fault with the place it was found ("seat 2: ...").
class Reader {
public:
    explicit Reader(std::string* error) : error_(error) {}

    // Returns false in every case, so a caller can report and give up in one return statement.
    // Callers stop at the first false, which keeps a later message from replacing the first. With
    // a null error the message is dropped, but the result is the same.
    bool fail(const std::string& where, const std::string& what) {
        if (error_) *error_ = where.empty() ? what : where + ": " + what;
        return false;
    }

    bool onlyKeys(const json& j, const std::string& where,
                  std::initializer_list<const char*> keys) {
        // Callers check that j is an object first; items() of an array would give index numbers as
        // keys.
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) return fail(where, "unknown key \"" + key + "\"");
        }
        return true;
    }

    // A whole number from lo to hi: integers only, never a fraction or a number too big to
    // hold (JSON keeps those as floating point).
    bool integer(const json& v, const std::string& where, const std::string& what, long long lo,
                 long long hi, long long& out) {
        bool inRange = false;
        // Unsigned values are tested first because is_number_integer is true for them as well, and
        // reading one above the signed maximum as long long would change its value. The parser
        // stores non-negative whole numbers as unsigned, so 5 takes this branch and -1 the other.
        if (v.is_number_unsigned()) {
            const std::uint64_t u = v.get<std::uint64_t>();
            // The upper bound is tested before u is cast to signed, so the cast cannot overflow.
            // hi must not be negative: as an unsigned number it would become huge and let larger
            // values through.
            inRange = u <= static_cast<std::uint64_t>(hi) && static_cast<long long>(u) >= lo;
        } else if (v.is_number_integer()) {
            inRange = v.get<long long>() >= lo && v.get<long long>() <= hi;
        }
        if (!inRange)
            return fail(where, what + " is a whole number from " + std::to_string(lo) + " to " +
                                   std::to_string(hi));
        out = v.get<long long>();
        return true;
    }
    bool intKey(const json& j, const char* key, const std::string& where, long long lo,
                long long hi, int& out) {
        // An absent key counts as success and leaves out untouched, so the default already in the
        // caller's variable stands.
        if (!j.contains(key)) return true;
        long long v = 0;
        if (!integer(j.at(key), where, quoted(key), lo, hi, v)) return false;
        // The cast loses nothing as long as callers keep lo and hi within int; kIntMax is the
        // largest they pass.
        out = static_cast<int>(v);
        return true;
    }
    bool boolKey(const json& j, const char* key, const std::string& where, bool& out) {
        if (!j.contains(key)) return true;
        if (!j.at(key).is_boolean()) return fail(where, quoted(key) + " is true or false");
        out = j.at(key).get<bool>();
        return true;
    }

    static std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

private:
    // Not owned; it may be null and must outlive the reader.
    std::string* error_;
};

constexpr long long kIntMax = std::numeric_limits<int>::max();

bool readSeed(Reader& r, const json& data, Scenario& s) {
    if (!data.contains("seed")) return true;
    const json& v = data.at("seed");
    // The second test admits a non-negative value stored as signed, as JSON built in code may hold
    // it. The whole unsigned 64-bit range is accepted here, which integer() could not offer
    // because its upper limit is a long long.
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0)) {
        s.seed = v.get<std::uint64_t>();
        return true;
    }
    return r.fail("", "\"seed\" is a whole number from 0 to " +
                          std::to_string(std::numeric_limits<std::uint64_t>::max()));
}

bool readMode(Reader& r, const json& data, Scenario& s) {
    if (!data.contains("mode")) return true;
    const json& v = data.at("mode");
    // Comparing a JSON number or list with a string gives false rather than an error, so values of
    // a wrong type also end at the message below.
    if (v == "offline") {
        s.mode = ScenarioMode::Offline;
    } else if (v == "fallback") {
        s.mode = ScenarioMode::Fallback;
    } else {
        return r.fail("", "\"mode\" is \"offline\" or \"fallback\"");
    }
    return true;
}

bool readPress(Reader& r, const json& j, const std::string& where, Press& press) {
    if (!j.is_object())
        return r.fail(where, "a press is an object such as {\"at\": 1.5, \"die\": 0}");
    if (!r.onlyKeys(j, where, {"at", "die"})) return false;
    if (!j.contains("at")) return r.fail(where, "\"at\" is missing");
    const json& at = j.at("at");
    // The type is tested first because get throws when asked for a double from, say, a string.
    if (!at.is_number() || !std::isfinite(at.get<double>()) || at.get<double>() < 0 ||
        at.get<double>() > 1e6)
        return r.fail(where, "\"at\" is a number of seconds from 0 to 1000000");
    press.at = at.get<double>();
    return r.intKey(j, "die", where, 0, 1, press.die);
}

bool readTurns(Reader& r, const json& j, const std::string& seatWhere,
               std::vector<PersonTurn>& turns) {
    if (!j.is_array()) return r.fail(seatWhere, "\"turns\" is a list of turns");
    for (std::size_t t = 0; t < j.size(); ++t) {
        const std::string where = seatWhere + ", turn " + std::to_string(t);
        const json& turn = j[t];
        PersonTurn presses;
        // A turn without presses still takes its place in the list, since the driver finds a
        // turn's script by its position. An empty list comes out the same.
        if (turn == "none") {
            turns.push_back(presses);
            continue;
        }
        if (!turn.is_array()) return r.fail(where, "a turn is a list of presses or \"none\"");
        for (std::size_t p = 0; p < turn.size(); ++p) {
            Press press;
            if (!readPress(r, turn[p], where + ", press " + std::to_string(p), press)) return false;
            // Equal times are allowed. The order matters because the driver looks only at the next
            // press: with 3 listed before 0.5, the second would wait until 3 as well.
            if (!presses.empty() && press.at < presses.back().at)
                return r.fail(where + ", press " + std::to_string(p),
                              "presses come in the order of their \"at\"");
            presses.push_back(press);
        }
        turns.push_back(presses);
    }
    return true;
}

bool readSeat(Reader& r, const json& j, const std::string& where, SeatSetup& seat) {
    if (!j.is_object()) return r.fail(where, "a seat is an object");
    if (!r.onlyKeys(j, where, {"square", "frozen", "caught", "timeouts", "computer", "turns"}))
        return false;
    // Read through a local because the seat's own field has a third state, unset, in which
    // applyScenario leaves the seat's AI flag alone.
    bool computer = false;
    if (!r.intKey(j, "square", where, -1, kIntMax, seat.square) ||
        !r.boolKey(j, "frozen", where, seat.frozen) ||
        !r.boolKey(j, "caught", where, seat.caught) ||
        !r.intKey(j, "timeouts", where, 0, 3, seat.timeouts) ||
        !r.boolKey(j, "computer", where, computer))
        return false;
    if (j.contains("computer")) seat.computer = computer;
    if (!j.contains("turns")) return true;
    if (seat.computer.value_or(false))
        return r.fail(where, "\"turns\" are pressed by a person, not a computer seat");
    seat.turns.emplace();
    // Set even when the scenario left it out, because seats 1 to 3 are otherwise computer seats
    // and the driver presses only for persons.
    seat.computer = false;
    return readTurns(r, j.at("turns"), where, *seat.turns);
}

bool readSeats(Reader& r, const json& data, Scenario& s) {
    if (!data.contains("seats")) return true;
    const json& seats = data.at("seats");
    // The limit also keeps i inside s.seats, which holds exactly four. With a shorter list the
    // remaining seats keep their defaults.
    if (!seats.is_array() || seats.size() > 4)
        return r.fail("", "\"seats\" is a list of at most four seats");
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (!readSeat(r, seats[i], "seat " + std::to_string(i), s.seats[i])) return false;
    return true;
}

bool readThrows(Reader& r, const json& data, Scenario& s) {
    if (!data.contains("throws")) return true;
    const json& throws = data.at("throws");
    if (!throws.is_array()) return r.fail("", "\"throws\" is a list of throws such as [2, 5]");
    for (std::size_t t = 0; t < throws.size(); ++t) {
        const std::string where = "throw " + std::to_string(t);
        if (!throws[t].is_array() || throws[t].size() != 2)
            return r.fail(where, "a throw is two dice such as [2, 5]");
        std::array<int, 2> values{};
        for (std::size_t d = 0; d < 2; ++d) {
            long long v = 0;
            if (!r.integer(throws[t][d], where, "a die", 1, 6, v)) return false;
            values[d] = static_cast<int>(v);
        }
        s.throws.push_back(values);
    }
    return true;
}

// A list of whole numbers from lo to hi under `key` of `j`; `item` names one in messages.
bool readIntList(Reader& r, const json& j, const char* key, const std::string& where,
                 const char* item, const char* what, long long lo, long long hi,
                 std::vector<int>& out) {
    if (!j.contains(key)) return true;
    const json& list = j.at(key);
    // Joins the place and the item for messages: the second swap under draws is named "draws, swap
    // 1", while the first of the choices, which have no place, is just "choice 0".
    const std::string prefix = where.empty() ? "" : where + ", ";
    if (!list.is_array()) return r.fail(where, Reader::quoted(key) + " is a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        long long v = 0;
        if (!r.integer(list[i], prefix + item + " " + std::to_string(i), what, lo, hi, v))
            return false;
        out.push_back(static_cast<int>(v));
    }
    return true;
}

bool readRandomOutcomes(Reader& r, const json& draws, std::deque<RandomOutcome>& out) {
    if (!draws.contains("random")) return true;
    const json& list = draws.at("random");
    if (!list.is_array()) return r.fail("draws", "\"random\" is a list of outcomes");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        if (v == "throw") {
            // The flag marks an extra throw, whose step count stays 0. Entries with steps carry
            // false and a signed count, so -2 is stored as two steps back.
            out.push_back({true, 0});
            continue;
        }
        const bool whole = v.is_number_integer() || v.is_number_unsigned();
        const long long n = whole && v.is_number_integer() ? v.get<long long>() : 0;
        if (!whole || n == 0 || n < -5 || n > 5)
            return r.fail("draws, random " + std::to_string(i),
                          "an outcome is \"throw\" or steps from 1 to 5 forward or -1 to -5 back");
        out.push_back({false, static_cast<int>(n)});
    }
    return true;
}

bool readDraws(Reader& r, const json& data, Scenario& s) {
    if (!data.contains("draws")) return true;
    const json& draws = data.at("draws");
    if (!draws.is_object()) return r.fail("", "\"draws\" is an object");
    if (!r.onlyKeys(draws, "draws", {"random", "swap", "computerDie"})) return false;
    // readIntList appends to int vectors, so these two lists pass through locals and are stored,
    // in their given order, only once both have been read without a fault.
    std::vector<int> swap, die;
    if (!readRandomOutcomes(r, draws, s.draws.random) ||
        !readIntList(r, draws, "swap", "draws", "swap", "the seat", 0, 3, swap) ||
        !readIntList(r, draws, "computerDie", "draws", "computerDie", "the die", 0, 1, die))
        return false;
    s.draws.swapPartner.assign(swap.begin(), swap.end());
    s.draws.computerDie.assign(die.begin(), die.end());
    return true;
}
}  // namespace

std::optional<Scenario> Scenario::fromJson(const nlohmann::json& data, std::string* error) {
    Reader r(error);
    // Filled step by step and handed out only when everything has passed, so a reader that fails
    // halfway, with some seats or throws already stored, leaves the caller nothing half read.
    Scenario s;
    if (!data.is_object()) {
        r.fail("", "a scenario is a JSON object");
        return std::nullopt;
    }
    if (!r.onlyKeys(
            data, "",
            {"scene", "seed", "mode", "seats", "throws", "choices", "draws", "stopAfterTurns"}))
        return std::nullopt;
    if (data.contains("scene")) {
        if (!data.at("scene").is_string()) {
            r.fail("", "\"scene\" is a scene name such as \"GameScene_0\"");
            return std::nullopt;
        }
        // Only the type is checked; a name that fits no scene gets through here.
        s.scene = data.at("scene").get<std::string>();
    }
    // The chain stops at the first false, so its order decides which of several faults is
    // reported: a bad seed hides a bad seat.
    if (!readSeed(r, data, s) || !readMode(r, data, s) || !readSeats(r, data, s) ||
        !readThrows(r, data, s) ||
        !readIntList(r, data, "choices", "", "choice", "the die", 0, 1, s.choices) ||
        !readDraws(r, data, s) ||
        !r.intKey(data, "stopAfterTurns", "", 0, kIntMax, s.stopAfterTurns))
        return std::nullopt;
    return s;
}

std::optional<Scenario> Scenario::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; broken text, or an empty file, then gives a
    // discarded value, which the next test catches.
    auto data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        if (error) *error = path + " is not JSON";
        return std::nullopt;
    }
    return fromJson(data, error);
}

}  // namespace game
