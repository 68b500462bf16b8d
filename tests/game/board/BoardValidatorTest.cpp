/*
 * Checks that the validator accepts the shipped boards and describes what is wrong with spoilt
 * ones. Most of the work is one table: each entry takes a copy of map 0, introduces a fault and
 * returns the name of the part to blame, and the loop then looks for a single message holding map,
 * part and rule. Small helpers find squares and snake points to spoil, by number or by kind. The
 * last tests feed in extreme boards and check that the list of messages is cut at its limit with a
 * count of the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardFiles.hpp"
#include "game/board/BoardData.hpp"
#include "game/board/BoardValidator.hpp"
#include "game/board/items.hpp"

using namespace game;

namespace {

// Used for failure output, with each message on a line of its own; an empty list gives an empty
// text.
std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) all += "\n  " + m;
    return all;
}

// Matches a part of a message, so a test can name the rule without repeating the numbers around
// it.
bool anyContains(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

// The square must exist, because the result is dereferenced even after the expectation has failed.
// The reference points into the board's list and is good until squares are added or removed.
SquareData& squareOf(BoardData& board, int id) {
    auto it = std::find_if(board.squares.begin(), board.squares.end(),
                           [id](const SquareData& s) { return s.id == id; });
    EXPECT_NE(it, board.squares.end()) << "the fixture expects square " << id;
    return *it;
}

// The first square of a kind, so the faults below do not depend on exact square numbers.
SquareData& firstOfKind(BoardData& board, items kind) {
    // First means first in the list's order, which need not be the lowest number.
    auto it = std::find_if(board.squares.begin(), board.squares.end(), [kind](const SquareData& s) {
        return s.item == static_cast<int>(kind);
    });
    EXPECT_NE(it, board.squares.end())
        << "the fixture needs a square of kind " << itemName(static_cast<int>(kind));
    return *it;
}

// Follows the snake from the point its head names to the one flagged as the end. The path must
// still be intact: on a loop this walk would not stop, so a test has to call it before breaking
// the path. The last point's next is a square number, the tail, and not another point.
SnakePointData& lastPointOfSnake(BoardData& board, const SquareData& head) {
    const SnakePointData* p = board.snakePoint(head.posNumber);
    while (p && !p->end) p = board.snakePoint(p->next);
    // The walk used read-only lookups, so the point is searched again by id to get one that can be
    // changed. If the path broke off, nothing matches.
    auto it = std::find_if(board.snakePoints.begin(), board.snakePoints.end(),
                           [&](const SnakePointData& q) { return p && q.id == p->id; });
    EXPECT_NE(it, board.snakePoints.end());
    return *it;
}

}  // namespace

TEST(BoardValidatorTest, ShippedBoardsAreSound) {
    for (int map = 0; map < 3; ++map) {
        const BoardData board = gametest::loadBoard(map);
        // An empty list is how the validator says a board is sound.
        const auto messages = validateBoard(board);
        EXPECT_TRUE(messages.empty()) << "map " << map << ":" << joined(messages);
    }
}

// Each fixture is map 0 with one fault; the validator must name the square and the rule.
TEST(BoardValidatorTest, EachFaultIsNamed) {
    struct Case {
        const char* fault;
        // Runs once per case. Where the square is picked by kind its number is known only here, so
        // the name is built and returned together with the change.
        std::function<std::string(BoardData&)> spoil;  // returns the part that is at fault
        const char* rule;
    };
    const Case cases[] = {
        {"plusMinus of 0",
         [](BoardData& b) {
             SquareData& s = firstOfKind(b, items::plusMinus);
             s.prize = 0;
             return "square " + std::to_string(s.id);
         },
         "plusMinus amount is 0"},
        {"missing branch square",
         [](BoardData& b) {
             // The blame falls on 1001, the square whose way forward now leads nowhere, since the
             // removed one is no longer there to be named.
             std::erase_if(b.squares, [](const SquareData& s) { return s.id == 1002; });
             return std::string("square 1001");
         },
         "walking on leads to 1002, which does not exist"},
        // A landing on a square without a kind never hands the turn on: the match would stick.
        {"kind beyond the last",
         [](BoardData& b) {
             // The count is one more than the last valid kind, 12 against 11, so this is the
             // nearest value outside the range.
             squareOf(b, 30).item = kItemKindCount;
             return std::string("square 30");
         },
         "unknown kind 12: kinds are 0 (normal) to 11 (cutWayPoint)"},
        {"negative kind",
         [](BoardData& b) {
             squareOf(b, 31).item = -4;
             return std::string("square 31");
         },
         "unknown kind -4"},
        {"ladder to nowhere",
         [](BoardData& b) {
             SquareData& s = firstOfKind(b, items::ladder);
             // No square has a number between the end square and the branches, so the target
             // cannot exist.
             s.prize = 500;
             return "square " + std::to_string(s.id);
         },
         "leads to square 500, which does not exist"},
        {"ladder going down",
         [](BoardData& b) {
             SquareData& s = firstOfKind(b, items::ladder);
             // Two below its own foot, so that the direction is what breaks the rule.
             s.prize = s.id - 2;
             return "square " + std::to_string(s.id);
         },
         "ladders go up"},
        {"snake path that loops",
         [](BoardData& b) {
             SquareData& head = firstOfKind(b, items::snake);
             // Fetched before the change below, because the helper relies on the end flag that is
             // about to be cleared.
             SnakePointData& last = lastPointOfSnake(b, head);
             last.end = false;
             // Leads back to the first point of the path, and with no end flag left the walk goes
             // round forever.
             last.next = head.posNumber;
             return "square " + std::to_string(head.id);
         },
         "the snake path never ends"},
        {"snake tail ahead of the head",
         [](BoardData& b) {
             SquareData& head = firstOfKind(b, items::snake);
             // On the last point this is the tail's square number, so the snake would now carry a
             // piece three squares forward.
             lastPointOfSnake(b, head).next = head.id + 3;
             return "square " + std::to_string(head.id);
         },
         "not behind its head"},
        {"square moved onto a walk",
         [](BoardData& b) {
             // Square 40 put halfway between 10 and 11: the walk 10 -> 11 now brushes it.
             const SquareData& a = squareOf(b, 10);
             const SquareData& c = squareOf(b, 11);
             SquareData& moved = squareOf(b, 40);
             // Moved slightly off the exact middle along x, which is still close enough to touch
             // the walk.
             moved.x = (a.x + c.x) / 2 + 0.05f;
             moved.y = (a.y + c.y) / 2;
             return std::string("square 10");
         },
         "the walk from square 10 to square 11 touches square 40"},
        {"squares on top of each other",
         [](BoardData& b) {
             SquareData& eleven = squareOf(b, 11);
             // Leaves a walk of 0.1 units between two neighbouring squares.
             eleven.x = squareOf(b, 10).x + 0.1f;
             eleven.y = squareOf(b, 10).y;
             return std::string("square 10");
         },
         "the walk from square 10 to square 11 is too short"},
        {"row turned the wrong way",
         [](BoardData& b) {
             // Square 5 swaps places with 4: a rightward row now steps left into 5.
             SquareData& four = squareOf(b, 4);
             SquareData& five = squareOf(b, 5);
             // Swapping positions while the numbers stay keeps the path complete, so what changes
             // is the direction of the steps between them.
             std::swap(four.x, five.x);
             std::swap(four.y, five.y);
             return std::string("square 5");
         },
         "pieces face right here, but they enter it moving leftwards from square 4"},
        {"kind missing",
         [](BoardData& b) {
             for (SquareData& s : b.squares)
                 if (s.item == static_cast<int>(items::snow)) s.item = 0;
             // A missing kind belongs to no square, so the map itself is the part at fault.
             return std::string("map 0");
         },
         "no square of kind 'snow' (9)"},
        {"monster that pulls forward",
         [](BoardData& b) {
             SquareData& s = firstOfKind(b, items::monster);
             // The prize is how far a monster moves the piece, and a positive value would move it
             // ahead instead of back.
             s.prize = 2;
             return "square " + std::to_string(s.id);
         },
         "must be negative"},
        {"monster prop missing",
         [](BoardData& b) {
             // The squares stay and still refer to their monsters by number, so the message names
             // a square and the prop it lacks.
             b.monsters.clear();
             return "square " + std::to_string(firstOfKind(b, items::monster).id);
         },
         "monster 0 does not exist"},
        {"spider prop missing",
         [](BoardData& b) {
             SquareData& s = firstOfKind(b, items::spider);
             // For a spider square the prize is the id of its prop, not a distance or an amount.
             s.prize = 9;
             return "square " + std::to_string(s.id);
         },
         "spider 9 does not exist"},
        {"junction leading back the wrong way",
         [](BoardData& b) {
             // One off from the real entrance: forward from 50 leads to 1001, so backward from
             // 1001 has to lead to 50.
             squareOf(b, 1001).reverspos = 49;
             return std::string("square 1001");
         },
         "walking back leads to 49, but pieces enter the branch from the cutWay on square 50"},
        {"branch that never reaches the main path",
         [](BoardData& b) {
             // Square 1002 steps back to 1001, so the two now point at each other and walking back
             // goes round between them.
             squareOf(b, 1001).reverspos = 1002;
             return std::string("square 1001");
         },
         "walking back leads to 1002, which never reaches the main path"},
        {"branch square walked into from elsewhere",
         [](BoardData& b) {
             // 1001 now leads on to 1003, whose way back goes to square 25 instead.
             squareOf(b, 1001).posNumber = 1003;
             // Both squares exist, so this is about the link: going on from 1001 and then back
             // from 1003 ends at 25 and not at 1001.
             return std::string("square 1001");
         },
         "walking on leads to branch square 1003, but walking back from there does not lead "
         "here"},
        {"square numbered between the path and the branches",
         [](BoardData& b) {
             // Falls in the gap of numbers from 101 to 999, where squares have no neighbours.
             squareOf(b, 1003).id = 500;
             return std::string("square 500");
         },
         "neither on the main path (0 to 100) nor a branch square"},
        {"branch base not a cutWay",
         [](BoardData& b) {
             // The branch still leads back to 50, but a normal square offers no way into it.
             squareOf(b, 50).item = 0;
             return std::string("square 50");
         },
         "must be a cutWay leading to 1001"},
        {"branch that never rejoins",
         [](BoardData& b) {
             // 1002 is the last square of its branch, so its forward link is the one that should
             // return to the main path.
             squareOf(b, 1002).posNumber = 2000;
             return std::string("square 1002");
         },
         "a branch must lead back onto the main path through a junction"},
        {"junction on the main path",
         [](BoardData& b) {
             SquareData& s = squareOf(b, 60);
             s.item = static_cast<int>(items::cutWayPoint);
             // 61 is the right next number, and the case still fails: the rule objects to a
             // junction on the main path wherever it leads.
             s.posNumber = 61;
             return std::string("square 60");
         },
         "would send every piece off it"},
        {"gap in the main path",
         [](BoardData& b) {
             // The missing number is worked out from the expected range, which is why the message
             // can name a square that is not in the list.
             std::erase_if(b.squares, [](const SquareData& s) { return s.id == 42; });
             return std::string("square 42");
         },
         "is missing"},
        {"end square with an effect",
         [](BoardData& b) {
             squareOf(b, b.endpoint).item = static_cast<int>(items::snow);
             return std::string("square 100");
         },
         "the end square must be normal"},
        {"never-swapped square missing",
         [](BoardData& b) {
             // Shortening the board and dropping the squares past the new end keeps the main path
             // whole, while the never-swapped list still holds 87. Branch squares start above 1000
             // and are kept.
             b.endpoint = 80;
             std::erase_if(b.squares, [](const SquareData& s) { return s.id > 80 && s.id < 1000; });
             return std::string("map 0");
         },
         "the never-swapped square 87 is missing"},
        {"landing effects chasing each other",
         [](BoardData& b) {
             // A ladder whose top is a snake sliding back down onto the ladder.
             SquareData& head = firstOfKind(b, items::snake);
             // The snake's tail becomes the ladder's foot. A piece landing there climbs to the
             // head, slides back to the tail and climbs again, without the turn ever ending.
             const int tail = lastPointOfSnake(b, head).next;
             SquareData& foot = squareOf(b, tail);
             foot.item = static_cast<int>(items::ladder);
             foot.prize = head.id;
             return "square " + std::to_string(tail);
         },
         "landing effects loop forever"},
        {"pieces waiting on a square",
         [](BoardData& b) {
             // The start is placed 0.1 units beside square 0, so waiting pieces overlap it before
             // they have moved.
             b.start = {squareOf(b, 0).x + 0.1f, squareOf(b, 0).y};
             return std::string("map 0");
         },
         "pieces waiting at the start touch square 0"},
        {"seat too slow for the step pause",
         [](BoardData& b) {
             // Speeds are listed by seat, so index 2 is the seat named in the message.
             b.speeds[2] = 1.0f;
             return std::string("map 0");
         },
         "seat 2 walks at 1.00 units/s"},
        {"fee above the entry coins",
         [](BoardData& b) {
             // Entering map 0 online asks for 100 coins, so a player holding exactly that could
             // not pay 150.
             b.fee = 150;
             return std::string("map 0");
         },
         "the entry fee 150 is more than the 100 coins"},
        {"square off screen",
         [](BoardData& b) {
             // Just the x position changes, pushing the square out sideways.
             squareOf(b, 17).x = 3.9f;
             return std::string("square 17");
         },
         "lies outside the board area"},
    };
    const BoardData sound = gametest::loadBoard(0);
    // The starting board has to be free of messages, or a case could pass on one that was there
    // already.
    ASSERT_TRUE(validateBoard(sound).empty());
    for (const Case& c : cases) {
        BoardData board = sound;
        const std::string part = c.spoil(board);
        const auto messages = validateBoard(board);
        // Looks for the rule anywhere first, so a failure tells a rule that did not fire from one
        // that fired for the wrong part.
        EXPECT_TRUE(anyContains(messages, c.rule)) << c.fault << ":" << joined(messages);
        // Rule, part and map have to stand in the same message, and the map has to open it. For
        // cases that return "map 0" as the part, the opening already covers that condition.
        const bool named = std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(c.rule) != std::string::npos && m.find(part) != std::string::npos &&
                   m.rfind("map 0", 0) == 0;
        });
        EXPECT_TRUE(named) << c.fault << ": no message names " << part << joined(messages);
    }
}

TEST(BoardValidatorTest, NonsenseBoardsGetMessagesNotCrashes) {
    // A default board has no squares and zero radii, so checks that look up a square or divide a
    // distance meet their emptiest input.
    BoardData empty;
    const auto messages = validateBoard(empty);
    EXPECT_TRUE(anyContains(messages, "square 0 is missing")) << joined(messages);
    EXPECT_TRUE(anyContains(messages, "square and piece radii must be positive"));

    BoardData unknownMap = gametest::loadBoard(2);
    unknownMap.mapid = 7;
    // The smallest 32-bit number, written as a subtraction because its positive form does not fit
    // an int. Negating it or adding a negative number to it would overflow, so it strains any sum
    // made with a prize.
    for (SquareData& s : unknownMap.squares) s.prize = -2147483647 - 1;
    const auto more = validateBoard(unknownMap);
    EXPECT_TRUE(anyContains(more, "the map must be numbered 0 to 2")) << joined(more);
}

// Squares heaped on one spot break the geometry rules for every pair of walk and square; the
// messages stay few however many squares there are.
TEST(BoardValidatorTest, ADenseBoardGetsABoundedNumberOfMessages) {
    BoardData board = gametest::loadBoard(0);
    // Copied and not held as a reference, because adding squares below may move the list in
    // memory.
    const SquareData spot = squareOf(board, 40);
    // Numbers 2000 to 4999 are unused on map 0, so no square is entered twice.
    for (int i = 0; i < 3000; ++i) board.squares.push_back({2000 + i, 0, 0, 0, 0, spot.x, spot.y});
    const auto messages = validateBoard(board);
    // The extra message is the closing line that counts what was left out.
    ASSERT_EQ(messages.size(), kMostBoardMessages + 1) << joined(messages);
    EXPECT_TRUE(messages.back().starts_with("map 0: … and ")) << messages.back();
    EXPECT_NE(messages.back().find(" more faults"), std::string::npos) << messages.back();
}

TEST(BoardValidatorTest, FaultsPastTheLimitAreCounted) {
    BoardData board = gametest::loadBoard(0);
    int spoilt = 0;  // 30 plain squares lose their kind, and nothing else breaks
    for (SquareData& s : board.squares)
        if (s.id > 0 && s.id < board.endpoint && s.item == 0 && spoilt < 30) {
            // Plain squares are picked because they carry no link or prop, so losing their kind
            // gives one message each.
            s.item = 40;
            ++spoilt;
        }
    // A limit far above 30 returns the full list, which the shortened one is compared with.
    const auto all = validateBoard(board, 1000);
    ASSERT_EQ(all.size(), 30u) << joined(all);
    const auto some = validateBoard(board, 20);
    ASSERT_EQ(some.size(), 21u);
    // All but the closing line must match the start of the full list, so the limit cuts the end
    // off without reordering or choosing.
    EXPECT_TRUE(std::equal(some.begin(), some.end() - 1, all.begin()));
    // 30 faults less the 20 shown leaves 10.
    EXPECT_EQ(some.back(), "map 0: … and 10 more faults");
}
