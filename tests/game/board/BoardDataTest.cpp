/*
 * Checks how board JSON becomes a BoardData and how faulty input is turned down. A small
 * hand-written document serves as the sound starting point; the tests either read it back field by
 * field or spoil a copy and compare the message. A broader sweep puts null and an empty object
 * into the places of a real map file to show that reading reports an error instead of throwing.
 * The remaining tests cover unreadable files and lookups by number that should find nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardFiles.hpp"
#include "game/board/BoardData.hpp"

using game::BoardData;
using nlohmann::json;

namespace {

// Sound as it stands, so a test that changes one thing knows where an error comes from. It leaves
// gaps on purpose-built spots: square 0 has no kind parameters, the second facing row has no end,
// and the monster's id differs from its place in the list.
json smallBoard() {
    return json::parse(R"({
        "scene": "GameScene_0", "mapid": 0, "endpoint": 2, "fee": 100, "prize": 300,
        "squareRadius": 0.15, "pieceRadius": 0.08, "speeds": [4, 4.5, 5, 5.5],
        "start": {"x": -1, "y": 0},
        "facingRight": [{"from": 0, "to": 1}, {"from": 1000}],
        "neverSwapped": [2],
        "squares": [
            {"id": 0, "item": 0, "x": 0, "y": 0},
            {"id": 1, "item": 2, "prize": 0, "posNumber": 7, "x": 1, "y": 0},
            {"id": 2, "item": 11, "prize": 0, "posNumber": 3, "reverspos": 1, "x": 2, "y": 0.5}
        ],
        "snakePoints": [{"id": 7, "next": 0, "end": true, "x": 0.5, "y": -1}],
        "spiders": [{"id": 0, "x": 3, "y": 3}],
        "monsters": [{"id": 4, "x": -3, "y": 3}],
        "snakes": [{"index": 0, "head": {"x": 1, "y": 0}, "tail": {"x": 0, "y": 0}}]
    })");
}

// Expects the data to be refused and hands back the message. The dump in the failure text shows
// which document was accepted by mistake.
std::string loadError(const json& data) {
    std::string error;
    EXPECT_FALSE(BoardData::fromJson(data, &error).has_value()) << data.dump();
    return error;
}

}  // namespace

TEST(BoardDataTest, ReadsEveryPart) {
    std::string error;
    auto board = BoardData::fromJson(smallBoard(), &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->scene, "GameScene_0");
    EXPECT_EQ(board->endpoint, 2);
    EXPECT_EQ(board->fee, 100);
    EXPECT_EQ(board->prize, 300);
    EXPECT_FLOAT_EQ(board->squareRadius, 0.15f);
    EXPECT_FLOAT_EQ(board->speeds[3], 5.5f);
    EXPECT_EQ(board->start, (engine::Vec2{-1, 0}));
    ASSERT_EQ(board->squares.size(), 3u);

    // Lookups return a pointer that is null when the number is unknown, so it is asserted before
    // the fields are read.
    const game::SquareData* junction = board->square(2);
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(junction->item, 11);
    EXPECT_EQ(junction->posNumber, 3);
    EXPECT_EQ(junction->reverspos, 1);
    EXPECT_FLOAT_EQ(junction->y, 0.5f);
    EXPECT_EQ(board->square(0)->prize, 0) << "kind parameters may be left out";

    ASSERT_NE(board->snakePoint(7), nullptr);
    EXPECT_TRUE(board->snakePoint(7)->end);
    EXPECT_NE(board->monster(4), nullptr);
    // Lookup goes by id, not by list position: the one monster sits at index 0 but has id 4, so
    // asking for 0 finds nothing.
    EXPECT_EQ(board->monster(0), nullptr);
    EXPECT_NE(board->spider(0), nullptr);
    ASSERT_NE(board->snake(0), nullptr);
    EXPECT_EQ(board->snake(0)->head, (engine::Vec2{1, 0}));
    EXPECT_EQ(board->square(3), nullptr);

    ASSERT_EQ(board->facingRight.size(), 2u);
    EXPECT_EQ(board->facingRight[0].to, 1);
    EXPECT_TRUE(board->facingRight[1].contains(1000));
    EXPECT_TRUE(board->facingRight[1].contains(std::numeric_limits<std::int32_t>::max()))
        << "a row without an end runs on";
    // The row starts at 1000 inclusive, so 999 is the nearest number outside it.
    EXPECT_FALSE(board->facingRight[1].contains(999));
    EXPECT_EQ(board->neverSwapped, std::vector<std::int32_t>{2});
}

TEST(BoardDataTest, PropsAndSnakesMayBeLeftOut) {
    json data = smallBoard();
    for (const char* key : {"snakePoints", "spiders", "monsters", "snakes"}) data.erase(key);
    // A null error pointer is allowed when the caller does not want the message.
    auto board = BoardData::fromJson(data, nullptr);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->snakePoints.empty());
    EXPECT_TRUE(board->snakes.empty());
}

TEST(BoardDataTest, MalformedDataNamesThePlace) {
    struct Case {
        const char* what;
        // Changes the document in place, and may replace it entirely, as the first case does by
        // turning it into a list.
        std::function<void(json&)> spoil;
        // Matched as a part of the full message, so text around it may change without breaking the
        // case. The path in it, such as squares[1], counts list positions and not ids.
        const char* message;
    };
    const Case cases[] = {
        {"not an object", [](json& d) { d = json::array(); }, "board: expected an object"},
        {"missing field", [](json& d) { d.erase("endpoint"); }, "board: missing 'endpoint'"},
        {"missing square field", [](json& d) { d["squares"][1].erase("x"); },
         "squares[1]: missing 'x'"},
        {"text for a number", [](json& d) { d["squares"][2]["y"] = "high"; },
         "squares[2].y: expected a number"},
        {"fraction for a whole number", [](json& d) { d["squares"][0]["item"] = 1.5; },
         "squares[0].item: expected a whole number"},
        {"number beyond 32 bits", [](json& d) { d["squares"][0]["prize"] = 3000000000u; },
         "squares[0].prize: number out of range"},
        {"negative number beyond 32 bits", [](json& d) { d["fee"] = -3000000000ll; },
         "fee: number out of range"},
        {"float beyond range", [](json& d) { d["start"]["x"] = 1e300; },
         "start.x: number out of range"},
        {"misspelt key", [](json& d) { d["squares"][2]["posnumber"] = 3; },
         "squares[2]: unknown key 'posnumber'"},
        {"unknown top-level key", [](json& d) { d["endPoint"] = 3; },
         "board: unknown key 'endPoint'"},
        {"square twice", [](json& d) { d["squares"][2]["id"] = 0; },
         "squares[2]: number 0 appears twice"},
        {"snake animation twice", [](json& d) { d["snakes"].push_back(d["snakes"][0]); },
         "snakes[1]: number 0 appears twice"},
        {"three speeds", [](json& d) { d["speeds"].erase(3); },
         "board.speeds: expected a list of 4 numbers"},
        {"speed not a number", [](json& d) { d["speeds"][1] = true; },
         "speeds[1]: expected a number"},
        {"list not a list", [](json& d) { d["monsters"] = json::object(); },
         "board.monsters: expected a list"},
        {"end not a flag", [](json& d) { d["snakePoints"][0]["end"] = 1; },
         "snakePoints[0].end: expected true or false"},
        {"point without y", [](json& d) { d["snakes"][0]["tail"].erase("y"); },
         "snakes[0].tail: missing 'y'"},
        {"rows left out", [](json& d) { d.erase("facingRight"); }, "board: missing 'facingRight'"},
        {"row that ends before it begins", [](json& d) { d["facingRight"][0]["to"] = -1; },
         "facingRight[0]: the row ends at -1, before it begins at 0"},
        {"row without a start", [](json& d) { d["facingRight"][0].erase("from"); },
         "facingRight[0]: missing 'from'"},
        {"never-swapped square twice", [](json& d) { d["neverSwapped"].push_back(2); },
         "neverSwapped[1]: number 2 appears twice"},
        {"never-swapped square not a number", [](json& d) { d["neverSwapped"][0] = "two"; },
         "neverSwapped[0]: expected a whole number"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one fault from hiding or causing another.
        json data = smallBoard();
        c.spoil(data);
        EXPECT_NE(loadError(data).find(c.message), std::string::npos)
            << c.what << ": got '" << loadError(data) << "'";
    }
}

// Whatever value sits anywhere in the document, reading never throws: null and an empty
// object are wrong in every place, so each must be refused.
TEST(BoardDataTest, AnyValueReplacedByNonsenseIsRefusedWithoutThrowing) {
    const json original = json::parse(std::ifstream(gametest::boardFile(1)));
    ASSERT_FALSE(original.is_discarded());
    // Flattening gives one entry per leaf, keyed by its JSON pointer, for example /squares/0/x. It
    // is kept in a named variable because the loop's items() refers to it and would outlive a
    // temporary.
    const json flat = original.flatten();
    int places = 0;
    for (const auto& [pointer, value] : flat.items()) {
        // A leaf at the top level has the root as its parent, so the whole document gets replaced
        // too.
        std::vector<json::json_pointer> spots{json::json_pointer(pointer)};
        // Also the object or list holding the leaf, so containers get their turn.
        spots.push_back(spots.front().parent_pointer());
        for (const auto& spot : spots) {
            for (const json& nonsense : {json(nullptr), json::object()}) {
                json data = original;
                // An empty pointer addresses the root, so this assignment covers leaves,
                // containers and the complete document alike.
                data[spot] = nonsense;
                std::string error;
                // Declared outside the assertion because the macro runs its statement in a block
                // of its own, and the result is needed afterwards.
                std::optional<BoardData> board;
                ASSERT_NO_THROW(board = BoardData::fromJson(data, &error)) << spot.to_string();
                EXPECT_FALSE(board.has_value()) << spot.to_string() << " = " << nonsense.dump();
                EXPECT_FALSE(error.empty());
                // Counts replacements, not distinct places: a container comes up again for each
                // leaf directly inside it.
                ++places;
            }
        }
    }
    // Guards against passing with nothing tested. Each leaf adds four replacements, two spots by
    // two values, so this needs at least 251 leaves.
    EXPECT_GT(places, 1000);
}

TEST(BoardDataTest, FilesThatCannotBeReadGiveAMessage) {
    std::string error;
    EXPECT_FALSE(BoardData::fromFile("/nonexistent/board.json", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;

    const auto path = std::filesystem::temp_directory_path() / "dicerace_board_broken.json";
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before it is read back.
    std::ofstream(path) << "{\"scene\": \"GameScene_0\", \"squares\": [";
    // Emptied so that the next check cannot be met by the message from the first read.
    error.clear();
    EXPECT_FALSE(BoardData::fromFile(path.string(), &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    std::filesystem::remove(path);
}

TEST(BoardDataTest, LookingPastTheEndSquareFindsNothing) {
    const BoardData board = gametest::loadBoard(0);
    ASSERT_EQ(board.endpoint, 100);
    ASSERT_NE(board.square(100), nullptr);
    EXPECT_EQ(board.square(101), nullptr);
    EXPECT_EQ(board.square(-1), nullptr);
    // Map 0 has three branch squares, 1001 to 1003, so 1004 is the first number past them.
    EXPECT_EQ(board.square(1004), nullptr);
}
