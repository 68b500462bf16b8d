#include "game/board/BoardValidator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "game/PieceMotion.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/BoardWalks.hpp"
#include "game/board/items.hpp"

namespace game {

namespace {

// A piece that reaches a square's centre within the step pause walks every leg as a straight
// line between centres, which is what the geometry checks below assume.
// Clearance beyond the touching distance, for rounding in the contact test.
constexpr float kContactSafety = 0.02f;
// The orthographic camera shows 6.4 units up and down at 9:16; squares stay a little inside.
constexpr float kBoardHalfWidth = 3.4f;
constexpr float kBoardHalfHeight = 6.0f;

std::string format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string kindName(int kind) {
    return "'" + std::string(itemName(kind)) + "'";
}

class Checker {
public:
    explicit Checker(const BoardData& board)
        : board_(board), mapKnown_(board.mapid >= 0 && board.mapid < kMapCount) {}

    std::vector<std::string> run() {
        header();
        mainPath();
        squareNumbers();
        if (mapKnown_) branches();
        for (const SquareData& s : board_.squares) kind(s);
        kindsPresent();
        if (mapKnown_) unswappable();
        effectLoops();
        unusedSnakePoints();
        inView();
        startClear();
        legsClear();
        if (mapKnown_) facing();
        return std::move(messages_);
    }

private:
    // --- reporting ---------------------------------------------------------------------------

    void report(const std::string& what) {
        messages_.push_back("map " + std::to_string(board_.mapid) + ": " + what);
    }
    void report(const SquareData& s, const std::string& what) {
        report("square " + std::to_string(s.id) + ": " + what);
    }

    // --- lookups -----------------------------------------------------------------------------

    bool onMainPath(long long square) const { return square >= 0 && square <= board_.endpoint; }
    // Square number plus a step count, without overflow on absurd data.
    static long long plus(int square, int steps) { return static_cast<long long>(square) + steps; }
    bool is(const SquareData& s, items kind) const { return s.item == static_cast<int>(kind); }
    std::optional<int> next(const SquareData& s, bool forward) const {
        return nextSquareNumber(s.id, static_cast<items>(s.item), s.posNumber, s.reverspos,
                                forward);
    }
    const BranchSquare* branchEntry(int square) const {
        for (const BranchSquare& b : branchSquares(board_.mapid))
            if (b.square == square) return &b;
        return nullptr;
    }
    float touchDistance() const { return board_.squareRadius + board_.pieceRadius; }

    // --- the map's numbers -------------------------------------------------------------------

    void header() {
        if (!mapKnown_)
            report("the map must be numbered 0 to " + std::to_string(kMapCount - 1));
        else if (board_.scene != gameSceneName(board_.mapid))
            report("the scene is named '" + board_.scene + "' but this map plays in '" +
                   gameSceneName(board_.mapid) + "'");
        if (board_.endpoint < 1 || board_.endpoint > kFirstSquareWithoutSuccessor)
            report("the end square " + std::to_string(board_.endpoint) +
                   " must be numbered 1 to 100: squares 100 to 999 have no successor");
        money();
        sizesAndSpeeds();
    }

    void money() {
        if (board_.fee < 0) report("the entry fee must not be negative");
        if (mapKnown_ && board_.fee > coinsToEnterOnline(board_.mapid))
            report("the entry fee " + std::to_string(board_.fee) + " is more than the " +
                   std::to_string(coinsToEnterOnline(board_.mapid)) +
                   " coins a player needs to enter the map online");
        if (board_.prize <= board_.fee)
            report("the prize " + std::to_string(board_.prize) + " must be more than the fee " +
                   std::to_string(board_.fee));
    }

    void sizesAndSpeeds() {
        if (board_.squareRadius <= 0 || board_.pieceRadius <= 0) {
            report("square and piece radii must be positive");
            return;
        }
        const float reach = touchDistance();
        if (kBackwardSpeed * kStepPause < reach)
            report("a piece walking back at " + format(kBackwardSpeed) +
                   " units/s would not reach a square's centre within the step pause: square "
                   "and piece radii add up to more than " +
                   format(kBackwardSpeed * kStepPause));
        const float slowest = reach / (kFrozenSpeedFactor * kStepPause);
        for (std::size_t seat = 0; seat < board_.speeds.size(); ++seat) {
            if (board_.speeds[seat] >= slowest) continue;
            report("seat " + std::to_string(seat) + " walks at " + format(board_.speeds[seat]) +
                   " units/s; frozen it would not reach a square's centre within the step "
                   "pause (needs at least " +
                   format(slowest) + ")");
        }
    }

    // --- the path and its branches -----------------------------------------------------------

    void mainPath() {
        const SquareData* first = board_.square(0);
        if (!first)
            report("square 0 is missing");
        else if (!is(*first, items::normal))
            report(*first, "the first square must be normal");
        for (int n = 1; n <= std::min(board_.endpoint, kFirstSquareWithoutSuccessor); ++n)
            if (!board_.square(n)) report("square " + std::to_string(n) + " is missing");
        if (const SquareData* end = board_.square(board_.endpoint); end && !is(*end, items::normal))
            report(*end, "the end square must be normal");
        for (const SquareData& s : board_.squares)
            if (onMainPath(s.id) && is(s, items::cutWayPoint))
                report(s,
                       "a junction (cutWayPoint) on the main path would send every piece "
                       "off it");
    }

    void squareNumbers() {
        for (const SquareData& s : board_.squares) {
            if (onMainPath(s.id) || (mapKnown_ && branchEntry(s.id))) continue;
            report(s, "neither on the main path (0 to " + std::to_string(board_.endpoint) +
                          ") nor a branch square of this map");
        }
        for (const BranchSquare& b : branchSquares(board_.mapid))
            if (!board_.square(b.square))
                report("branch square " + std::to_string(b.square) + " is missing");
    }

    void branches() {
        for (const BranchSquare& b : branchSquares(board_.mapid)) {
            const SquareData* s = board_.square(b.square);
            if (!s) continue;
            branchBackward(*s, b.info);
            branchForward(*s, b.info);
            if (b.info.stepsFromBase == 1) branchBase(b);
        }
        for (const SquareData& s : board_.squares)
            if (is(s, items::cutWay)) cutWay(s);
    }

    void branchBackward(const SquareData& s, const BranchInfo& info) {
        const auto back = next(s, false);
        if (back == info.predecessor) return;
        report(s, "walking back leads to " + (back ? std::to_string(*back) : "nothing") +
                      ", but the branch table has predecessor " + std::to_string(info.predecessor) +
                      (is(s, items::cutWayPoint) ? " (check reverspos)"
                                                 : " (only a junction can lead there)"));
    }

    void branchForward(const SquareData& s, const BranchInfo& info) {
        const auto on = next(s, true);
        if (!on || !board_.square(*on)) {
            report(s, "walking on leads to " + (on ? std::to_string(*on) : "nothing") +
                          ", which does not exist: a branch must lead back onto the main path "
                          "through a junction");
            return;
        }
        if (isBranchSquare(*on)) {
            const BranchSquare* after = branchEntry(*on);
            if (!after || after->info.predecessor != s.id)
                report(s, "walking on leads to branch square " + std::to_string(*on) +
                              ", whose predecessor in the branch table is not " +
                              std::to_string(s.id));
        } else if (*on <= info.base) {
            report(s, "the branch rejoins the main path at " + std::to_string(*on) +
                          ", which is not ahead of its base square " + std::to_string(info.base));
        }
    }

    void branchBase(const BranchSquare& first) {
        const SquareData* base = board_.square(first.info.base);
        if (!base) return;
        if (!is(*base, items::cutWay) || base->posNumber != first.square)
            report(*base, "the branch to " + std::to_string(first.square) +
                              " leaves here, so this must be a cutWay leading to " +
                              std::to_string(first.square));
    }

    void cutWay(const SquareData& s) {
        const BranchSquare* target = branchEntry(s.posNumber);
        if (target && target->info.stepsFromBase == 1 && target->info.base == s.id) return;
        report(s, "the cutWay leads to " + std::to_string(s.posNumber) +
                      ", which is not the first square of a branch leaving here");
    }

    // --- kinds and their parameters ----------------------------------------------------------

    void kind(const SquareData& s) {
        // A landing on a square without a kind does nothing at all, so it never hands the turn
        // on and the match stands still.
        if (s.item < 0 || s.item >= kItemKindCount) {
            report(s, "unknown kind " + std::to_string(s.item) + ": kinds are 0 (" +
                          std::string(itemName(0)) + ") to " + std::to_string(kItemKindCount - 1) +
                          " (" + std::string(itemName(kItemKindCount - 1)) + ")");
            return;
        }
        switch (static_cast<items>(s.item)) {
            case items::ladder:
                ladder(s);
                break;
            case items::snake:
                snake(s);
                break;
            case items::plusMinus:
                plusMinus(s);
                break;
            case items::spider:
                spider(s);
                break;
            case items::monster:
                monster(s);
                break;
            case items::random:
                random(s);
                break;
            default:
                break;
        }
    }

    bool needsMainPath(const SquareData& s, const char* why) {
        if (onMainPath(s.id)) return true;
        report(s,
               "a " + std::string(itemName(s.item)) + " square belongs on the main path: " + why);
        return false;
    }

    void ladder(const SquareData& s) {
        if (!needsMainPath(s, "only there is its top further along")) return;
        if (!board_.square(s.prize))
            report(s, "the ladder leads to square " + std::to_string(s.prize) +
                          ", which does not exist");
        else if (!onMainPath(s.prize) || s.prize <= s.id)
            report(s, "the ladder leads to square " + std::to_string(s.prize) +
                          ", which is not further along the main path: ladders go up");
    }

    // The tail square a snake square's path ends on, reporting what breaks it on the way.
    std::optional<int> snakeTail(const SquareData& s, bool reportFaults) {
        std::set<int> seen;
        const SnakePointData* p = board_.snakePoint(s.posNumber);
        if (!p) {
            if (reportFaults)
                report(s,
                       "the first snake point " + std::to_string(s.posNumber) + " does not exist");
            return {};
        }
        while (!p->end) {
            seen.insert(p->id);
            const SnakePointData* after = board_.snakePoint(p->next);
            if (!after) {
                if (reportFaults)
                    report(s, "the snake path reaches snake point " + std::to_string(p->next) +
                                  ", which does not exist");
                return {};
            }
            if (seen.count(after->id)) {
                if (reportFaults)
                    report(s, "the snake path never ends: snake point " + std::to_string(p->id) +
                                  " loops back to snake point " + std::to_string(after->id));
                return {};
            }
            p = after;
        }
        return p->next;
    }

    void snake(const SquareData& s) {
        if (!needsMainPath(s, "only there is its tail behind")) return;
        if (!board_.snake(s.prize))
            report(s, "snake animation " + std::to_string(s.prize) + " does not exist");
        const auto tail = snakeTail(s, true);
        if (!tail) return;
        if (!board_.square(*tail))
            report(s,
                   "the snake ends on square " + std::to_string(*tail) + ", which does not exist");
        else if (!onMainPath(*tail) || *tail >= s.id)
            report(s, "the snake ends on square " + std::to_string(*tail) +
                          ", which is not behind its head on the main path");
    }

    void plusMinus(const SquareData& s) {
        if (s.prize == 0) {
            report(s, "the plusMinus amount is 0: the piece would get a move of no steps");
            return;
        }
        if (!needsMainPath(s, "its steps are counted by square number")) return;
        if (!onMainPath(plus(s.id, s.prize)))
            report(s, "the plusMinus amount " + std::to_string(s.prize) + " moves the piece to " +
                          std::to_string(plus(s.id, s.prize)) + ", off the path 0 to " +
                          std::to_string(board_.endpoint));
    }

    void spider(const SquareData& s) {
        if (!board_.spider(s.prize))
            report(s, "spider " + std::to_string(s.prize) + " does not exist");
    }

    void monster(const SquareData& s) {
        if (!board_.monster(s.posNumber))
            report(s, "monster " + std::to_string(s.posNumber) + " does not exist");
        if (s.prize >= 0) {
            report(s, "the monster count " + std::to_string(s.prize) +
                          " must be negative: the monster drives the piece back");
            return;
        }
        if (!needsMainPath(s, "it drives the piece back by square number")) return;
        if (plus(s.id, s.prize) < 0)
            report(s, "the monster drives the piece back to " +
                          std::to_string(plus(s.id, s.prize)) + ", before square 0");
    }

    void random(const SquareData& s) {
        if (!needsMainPath(s, "its steps are counted by square number")) return;
        if (s.id < kRandomMostSteps)
            report(s, "the random square may send the piece " + std::to_string(kRandomMostSteps) +
                          " squares back, before square 0");
    }

    void kindsPresent() {
        for (int k = 0; k < kItemKindCount; ++k) {
            const bool found = std::any_of(board_.squares.begin(), board_.squares.end(),
                                           [k](const SquareData& s) { return s.item == k; });
            if (!found) report("no square of kind " + kindName(k) + " (" + std::to_string(k) + ")");
        }
    }

    void unswappable() {
        const auto squares = unswappableSquares(gameSceneName(board_.mapid));
        if (!squares) return;
        for (int n : *squares)
            if (!board_.square(n))
                report("the never-swapped square " + std::to_string(n) + " is missing");
    }

    // Where a landing on `s` moves the piece by itself, if it does (random draws excepted).
    std::optional<int> landingMove(const SquareData& s) {
        switch (static_cast<items>(s.item)) {
            case items::ladder:
                return s.prize;
            case items::snake:
                return snakeTail(s, false);
            case items::plusMinus:
            case items::monster: {
                const long long to = plus(s.id, s.prize);
                if (s.prize == 0 || !onMainPath(to)) return {};
                return static_cast<int>(to);
            }
            default:
                return {};
        }
    }

    void effectLoops() {
        std::set<int> reported;
        for (const SquareData& start : board_.squares) {
            std::vector<int> chain{start.id};
            const SquareData* at = &start;
            while (auto to = landingMove(*at)) {
                auto seen = std::find(chain.begin(), chain.end(), *to);
                if (seen != chain.end()) {
                    loop(std::vector<int>(seen, chain.end()), reported);
                    break;
                }
                chain.push_back(*to);
                at = board_.square(*to);
                if (!at) break;
            }
        }
    }

    void loop(const std::vector<int>& cycle, std::set<int>& reported) {
        const int lowest = *std::min_element(cycle.begin(), cycle.end());
        if (!reported.insert(lowest).second) return;
        std::string text;
        for (int n : cycle) text += std::to_string(n) + " -> ";
        report("square " + std::to_string(cycle.front()) +
               ": landing effects loop forever: " + text + std::to_string(cycle.front()));
    }

    void unusedSnakePoints() {
        std::set<int> used;
        for (const SquareData& s : board_.squares) {
            if (!is(s, items::snake)) continue;
            for (const SnakePointData* p = board_.snakePoint(s.posNumber);
                 p && used.insert(p->id).second && !p->end;)
                p = board_.snakePoint(p->next);
        }
        for (const SnakePointData& p : board_.snakePoints)
            if (!used.count(p.id))
                report("snake point " + std::to_string(p.id) + " is on no snake's path");
    }

    // --- geometry ----------------------------------------------------------------------------

    void inView() {
        auto outside = [](float x, float y) {
            return std::fabs(x) > kBoardHalfWidth || std::fabs(y) > kBoardHalfHeight;
        };
        const std::string area = " lies outside the board area (x within " +
                                 format(kBoardHalfWidth) + ", y within " +
                                 format(kBoardHalfHeight) + ")";
        if (outside(board_.start.x, board_.start.y)) report("the start" + area);
        for (const SquareData& s : board_.squares)
            if (outside(s.x, s.y)) report(s, "the square" + area);
        for (const SnakePointData& p : board_.snakePoints)
            if (outside(p.x, p.y)) report("snake point " + std::to_string(p.id) + area);
    }

    void startClear() {
        for (const SquareData& s : board_.squares) {
            const engine::Vec2 d = engine::Vec2{s.x, s.y} - board_.start;
            if (d.length() <= clearance())
                report("pieces waiting at the start touch square " + std::to_string(s.id));
        }
    }

    float clearance() const { return touchDistance() + kContactSafety; }

    void legsClear() {
        if (board_.squareRadius <= 0 || board_.pieceRadius <= 0) return;
        for (const WalkLeg& leg : walkLegs(board_)) {
            legLongEnough(leg);
            for (const SquareData& s : board_.squares)
                legPasses(leg, {WalkEnd::Kind::Square, s.id, {s.x, s.y}});
            if (!leg.onSnake) continue;
            for (const SnakePointData& p : board_.snakePoints)
                legPasses(leg, {WalkEnd::Kind::SnakePoint, p.id, {p.x, p.y}});
        }
    }

    static std::string walkName(const WalkLeg& leg) {
        return (leg.onSnake ? "the snake ride from " : "the walk from ") + leg.from.describe() +
               " to " + leg.to.describe();
    }

    // A piece that already touches its target when it sets off never hears itself arrive.
    void legLongEnough(const WalkLeg& leg) {
        const float length = (leg.to.at - leg.from.at).length();
        if (length > clearance()) return;
        report(leg.from.describe() + ": " + walkName(leg) + " is too short: a piece setting off " +
               "already touches its target (" + format(length) + " apart; keep them more than " +
               format(clearance()) + " apart)");
    }

    void legPasses(const WalkLeg& leg, const WalkEnd& other) {
        if (other.sameAs(leg.from) || other.sameAs(leg.to)) return;
        const float d = distanceToSegment(other.at, leg.from.at, leg.to.at);
        if (d > clearance()) return;
        report(leg.from.describe() + ": " + walkName(leg) + " touches " + other.describe() +
               " (its centre is " + format(d) + " from the walk; keep it more than " +
               format(clearance()) + " away)");
    }

    // A figure shows the facing of the square it enters; on the main path it must be the way
    // the piece is actually walking.
    void facing() {
        for (int n = 0; n <= std::min(board_.endpoint, kFirstSquareWithoutSuccessor); ++n) {
            const SquareData* s = board_.square(n);
            const SquareData* before = n > 0 ? board_.square(n - 1) : nullptr;
            if (!s || (n > 0 && !before)) continue;
            const float fromX = before ? before->x : board_.start.x;
            const bool right = *facesRight(board_.mapid, n);
            if (right ? s->x > fromX : s->x < fromX) continue;
            const std::string way = s->x == fromX  ? "straight up or down"
                                    : s->x > fromX ? "rightwards"
                                                   : "leftwards";
            report(*s, std::string("pieces face ") + (right ? "right" : "left") +
                           " here, but they enter it moving " + way + " from " +
                           (before ? "square " + std::to_string(n - 1) : "the start"));
        }
    }

    const BoardData& board_;
    const bool mapKnown_;
    std::vector<std::string> messages_;
};

}  // namespace

std::vector<std::string> validateBoard(const BoardData& board) {
    return Checker(board).run();
}

}  // namespace game
