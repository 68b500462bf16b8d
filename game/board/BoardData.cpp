/*
 * Turns a map's JSON into a BoardData and answers lookups by number. fromFile parses the text and
 * passes it to fromJson, which has Reader fill a local board, so a caller gets a complete board or
 * nothing. Reader's checks return false on failure and are chained with &&, so reading stops at
 * the first problem. Optional keys that are absent leave the struct's default member values
 * standing, which makes those defaults part of the format.
 */
#include "game/board/BoardData.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.hpp"

// Every value is type-checked before it is read, so malformed data ends in a message naming
// the place ("squares[12].x: expected a number") and never in an exception.

namespace game {

namespace {

using nlohmann::json;

// The checks add no state of their own; the base is set up with the error pointer handed to
// fromJson. Results are written through out parameters, which may be partly filled when a check
// returns false.
struct Reader : engine::JsonReader {
    using JsonReader::number;  // beside the keyed overloads below
    // Null covers two cases: a missing required key, already reported here, and a missing optional
    // one, which is no error. Callers tell them apart by their own `required`. A key present with
    // the value null is found, so it goes on to the type check and is refused there.
    const json* field(const json& obj, const char* key, bool required,
                      const std::string& where) const {
        auto it = obj.find(key);
        if (it != obj.end()) return &*it;
        if (required) fail(where, std::string("missing '") + key + "'");
        return nullptr;
    }

    // A number written with a fraction part, such as 2.0, is stored as a float and refused even
    // though its value is whole.
    bool integer(const json& v, std::int32_t& out, const std::string& where) const {
        if (!v.is_number_integer()) return fail(where, "expected a whole number");
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        // Unsigned values are compared as unsigned because reading them as int64 could wrap:
        // 18446744073709551615 would come out as -1 and pass the range test. Once either test has
        // passed, the int64 read below fits.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t{hi}
                                   : v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
            return fail(where, "number out of range");
        out = static_cast<std::int32_t>(v.get<std::int64_t>());
        return true;
    }

    bool integer(const json& obj, const char* key, bool required, std::int32_t& out,
                 const std::string& where) const {
        const json* v = field(obj, key, required, where);
        // An absent optional key counts as success and leaves `out` as it was; an absent required
        // one has been reported by field.
        if (!v) return !required;
        return integer(*v, out, where + "." + key);
    }

    // For plain int members, and without a `required` flag: the key must be there. `out` is
    // assigned after the read succeeds, so a failure leaves it unchanged.
    bool integer(const json& obj, const char* key, int& out, const std::string& where) const {
        std::int32_t value = 0;
        if (!integer(obj, key, true, value, where)) return false;
        out = value;
        return true;
    }

    bool number(const json& obj, const char* key, float& out, const std::string& where) const {
        const json* v = field(obj, key, true, where);
        return v && number(*v, out, where + "." + key);
    }

    // The key is optional; without it `out` keeps its value, so a snake point that lacks "end" is
    // not an end.
    bool boolean(const json& obj, const char* key, bool& out, const std::string& where) const {
        const json* v = field(obj, key, false, where);
        if (!v) return true;
        if (!v->is_boolean()) return fail(where + "." + key, "expected true or false");
        out = v->get<bool>();
        return true;
    }

    bool text(const json& obj, const char* key, std::string& out, const std::string& where) const {
        const json* v = field(obj, key, true, where);
        if (!v) return false;
        if (!v->is_string()) return fail(where + "." + key, "expected a string");
        out = v->get<std::string>();
        return true;
    }

    bool point(const json& obj, const char* key, engine::Vec2& out,
               const std::string& where) const {
        const json* v = field(obj, key, true, where);
        if (!v) return false;
        const std::string at = where + "." + key;
        return isObject(*v, at) && onlyKeys(*v, {"x", "y"}, at) && number(*v, "x", out.x, at) &&
               number(*v, "y", out.y, at);
    }

    // The length must match exactly, since the list is indexed by seat: 3 or 5 entries are refused
    // rather than padded or cut.
    bool speeds(const json& obj, std::array<float, 4>& out) const {
        const json* v = field(obj, "speeds", true, "board");
        if (!v) return false;
        if (!v->is_array() || v->size() != out.size())
            return fail("board.speeds", "expected a list of 4 numbers, one per seat");
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!number((*v)[i], out[i], "speeds[" + std::to_string(i) + "]")) return false;
        return true;
    }

    // Without prize, posNumber or reverspos the member stays 0, and the reader does not ask
    // whether the square's item needs them.
    bool square(const json& v, SquareData& out, const std::string& where) const {
        return isObject(v, where) &&
               onlyKeys(v, {"id", "item", "prize", "posNumber", "reverspos", "x", "y"}, where) &&
               integer(v, "id", true, out.id, where) && integer(v, "item", true, out.item, where) &&
               integer(v, "prize", false, out.prize, where) &&
               integer(v, "posNumber", false, out.posNumber, where) &&
               integer(v, "reverspos", false, out.reverspos, where) &&
               number(v, "x", out.x, where) && number(v, "y", out.y, where);
    }

    bool snakePoint(const json& v, SnakePointData& out, const std::string& where) const {
        return isObject(v, where) && onlyKeys(v, {"id", "next", "end", "x", "y"}, where) &&
               integer(v, "id", true, out.id, where) && integer(v, "next", true, out.next, where) &&
               boolean(v, "end", out.end, where) && number(v, "x", out.x, where) &&
               number(v, "y", out.y, where);
    }

    bool prop(const json& v, PropData& out, const std::string& where) const {
        return isObject(v, where) && onlyKeys(v, {"id", "x", "y"}, where) &&
               integer(v, "id", true, out.id, where) && number(v, "x", out.x, where) &&
               number(v, "y", out.y, where);
    }

    bool snake(const json& v, SnakeData& out, const std::string& where) const {
        return isObject(v, where) && onlyKeys(v, {"index", "head", "tail"}, where) &&
               integer(v, "index", true, out.index, where) && point(v, "head", out.head, where) &&
               point(v, "tail", out.tail, where);
    }

    // Without "to" the end stays at the int32 maximum, so the order test below passes and the row
    // is open-ended. From 10 to 10 is a row of one square; from 10 to 9 is refused.
    bool row(const json& v, SquareRow& out, const std::string& where) const {
        if (!(isObject(v, where) && onlyKeys(v, {"from", "to"}, where) &&
              integer(v, "from", true, out.from, where) && integer(v, "to", false, out.to, where)))
            return false;
        if (out.to < out.from)
            return fail(where, "the row ends at " + std::to_string(out.to) +
                                   ", before it begins at " + std::to_string(out.from));
        return true;
    }

    // Gives list a member with a single signature to point to; integer is overloaded, so its
    // address could not be deduced as the ReadOne argument.
    bool squareNumber(const json& v, std::int32_t& out, const std::string& where) const {
        return integer(v, out, where);
    }

    // Reads the list `key` with `one` per entry, refusing a number that appears twice.
    template <typename T, typename ReadOne, typename NumberOf>
    bool list(const json& data, const char* key, bool required, std::vector<T>& out, ReadOne one,
              NumberOf numberOf) const {
        // A required list must be present but may be empty.
        const json* v = field(data, key, required, "board");
        if (!v) return !required;
        if (!v->is_array()) return fail(std::string("board.") + key, "expected a list");
        std::set<std::int32_t> seen;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            // The entry is built in place with its defaults and then filled. The reference holds
            // for this pass alone, because the next emplace_back may move the vector's storage.
            // After a failure the half-read entry stays in `out`, and fromJson drops the whole
            // board.
            T& entry = out.emplace_back();
            if (!(this->*one)((*v)[i], entry, where)) return false;
            if (!seen.insert(numberOf(entry)).second)
                return fail(where, "number " + std::to_string(numberOf(entry)) + " appears twice");
        }
        return true;
    }

    // The order of the chain decides which of several mistakes is reported. Uniqueness is per
    // list, so a spider and a monster may share a number. Rows are compared by their first square
    // alone: 1 to 10 and 5 to 8 may overlap, but two rows from 5 are refused.
    bool board(const json& data, BoardData& b) const {
        const auto idOf = [](const auto& e) { return e.id; };
        const auto indexOf = [](const SnakeData& e) { return e.index; };
        const auto firstOf = [](const SquareRow& r) { return r.from; };
        const auto itself = [](std::int32_t n) { return n; };
        return isObject(data, "board") &&
               onlyKeys(data,
                        {"scene", "mapid", "endpoint", "fee", "prize", "squareRadius",
                         "pieceRadius", "speeds", "start", "squares", "snakePoints", "spiders",
                         "monsters", "snakes", "facingRight", "neverSwapped"},
                        "board") &&
               text(data, "scene", b.scene, "board") && integer(data, "mapid", b.mapid, "board") &&
               integer(data, "endpoint", b.endpoint, "board") &&
               integer(data, "fee", b.fee, "board") && integer(data, "prize", b.prize, "board") &&
               number(data, "squareRadius", b.squareRadius, "board") &&
               number(data, "pieceRadius", b.pieceRadius, "board") && speeds(data, b.speeds) &&
               point(data, "start", b.start, "board") &&
               list(data, "squares", true, b.squares, &Reader::square, idOf) &&
               list(data, "snakePoints", false, b.snakePoints, &Reader::snakePoint, idOf) &&
               list(data, "spiders", false, b.spiders, &Reader::prop, idOf) &&
               list(data, "monsters", false, b.monsters, &Reader::prop, idOf) &&
               list(data, "snakes", false, b.snakes, &Reader::snake, indexOf) &&
               list(data, "facingRight", true, b.facingRight, &Reader::row, firstOf) &&
               list(data, "neverSwapped", true, b.neverSwapped, &Reader::squareNumber, itself);
    }
};

// `key` is a predicate, tried in list order. The pointer leads into the vector, so it is valid
// only while the board lives and that list is not changed; null means no entry matched.
template <typename T, typename Key>
const T* findBy(const std::vector<T>& list, Key key) {
    auto it = std::find_if(list.begin(), list.end(), key);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const SquareData* BoardData::square(int id) const {
    return findBy(squares, [id](const SquareData& s) { return s.id == id; });
}
const SnakePointData* BoardData::snakePoint(int id) const {
    return findBy(snakePoints, [id](const SnakePointData& p) { return p.id == id; });
}
const PropData* BoardData::spider(int id) const {
    return findBy(spiders, [id](const PropData& p) { return p.id == id; });
}
const PropData* BoardData::monster(int id) const {
    return findBy(monsters, [id](const PropData& p) { return p.id == id; });
}
const SnakeData* BoardData::snake(int index) const {
    return findBy(snakes, [index](const SnakeData& s) { return s.index == index; });
}

std::optional<BoardData> BoardData::fromJson(const nlohmann::json& data, std::string* error) {
    BoardData board;
    // The inner braces initialise the JsonReader base with the error pointer.
    if (!Reader{{error}}.board(data, board)) return std::nullopt;
    return board;
}

std::optional<BoardData> BoardData::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be opened";
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the data is used.
    const json data = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (data.is_discarded()) {
        if (error) *error = path + ": not valid JSON";
        return std::nullopt;
    }
    // The reason is collected locally so the path can be put in front of it, and so a caller may
    // pass a null `error`.
    std::string why;
    auto board = fromJson(data, &why);
    if (!board && error) *error = path + ": " + why;
    return board;
}

}  // namespace game
