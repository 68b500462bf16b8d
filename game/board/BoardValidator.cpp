/*
 * Tests one board's data against the rules of play and collects a text message for each broken
 * one. A Checker lives for a single call: its constructor builds the lookup tables, then run()
 * goes through the checks in a fixed order, from the map's numbers over the path, branches and
 * kinds to the geometry. They all write to one shared list through report() and keep(), so once
 * the limit is reached it is the earlier checks whose faults get spelled out and the later ones
 * that are merely counted. A failed check seldom stops the next, which is why many of them skip
 * missing squares that another check reports.
 */
#include "game/board/BoardValidator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "game/PieceMotion.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/BoardWalks.hpp"
#include "game/board/NumberedIndex.hpp"
#include "game/board/PointGrid.hpp"
#include "game/board/items.hpp"

namespace game {

namespace {

// Clearance beyond the touching distance, for rounding in the contact test.
constexpr float kContactSafety = 0.02f;
// The orthographic camera shows 6.4 units up and down at 9:16; squares stay a little inside.
constexpr float kBoardHalfWidth = 3.4f;
constexpr float kBoardHalfHeight = 6.0f;

// Two decimals are enough for messages. snprintf cuts the text at 31 characters, so a huge float
// loses digits instead of overrunning the buffer.
std::string format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string kindName(int kind) {
    return "'" + std::string(itemName(kind)) + "'";
}

// Keeps a reference to the board and pointers into its lists, so the board must outlive the
// checker and must not change while it runs.
class Checker {
public:
    // The tables are filled here, before any check, because the checks look squares up by number
    // in no particular order.
    Checker(const BoardData& board, std::size_t mostMessages)
        : board_(board),
          mapKnown_(board.mapid >= 0 && board.mapid < kMapCount),
          mostMessages_(mostMessages),
          squares_(board.squares),
          points_(board.snakePoints),
          spiders_(board.spiders),
          monsters_(board.monsters),
          branches_(branchSquares(board)) {
        // If two snakes share an index, emplace keeps the first. That is enough, as snake() asks
        // only whether the number exists.
        for (const SnakeData& s : board.snakes) snakes_.emplace(s.index, &s);
        // Keyed by the square led to, so branchBase() can ask which cutWay enters a branch. It is
        // a multimap because several cutWays may name the same target.
        for (const SquareData& s : board.squares)
            if (is(s, items::cutWay)) cutWaysTo_.emplace(s.posNumber, s.id);
    }

    // To be called once: the messages are moved out at the end, while the counters and the cached
    // snake paths stay as they are.
    std::vector<std::string> run() {
        header();
        mainPath();
        squareNumbers();
        branches();
        for (const SquareData& s : board_.squares) kind(s);
        kindsPresent();
        unswappable();
        effectLoops();
        unusedSnakePoints();
        inView();
        startClear();
        legsClear();
        facing();
        // This line comes on top of the limit: with a limit of 20 and 23 faults, the result is 20
        // messages and a 21st that counts 3 more. When legsClear() gave up early, the true number
        // is unknown, hence "at least".
        if (leftOut_ > 0)
            messages_.push_back("map " + std::to_string(board_.mapid) + ": … and " +
                                (walksCut_ ? "at least " : "") + std::to_string(leftOut_) +
                                " more faults");
        return std::move(messages_);
    }

private:
    // --- reporting ---------------------------------------------------------------------------

    // Whether the next message is still written out; past the limit it is only counted, so
    // callers that report in bulk need not even build its text.
    bool keep() {
        // A caller may ask keep() and then call report(), which asks again. Nothing is added in
        // between, so the second answer is the same, and a fault past the limit is counted just
        // once because the caller leaves before report().
        if (messages_.size() < mostMessages_) return true;
        ++leftOut_;
        return false;
    }
    void report(const std::string& what) {
        if (keep()) messages_.push_back("map " + std::to_string(board_.mapid) + ": " + what);
    }
    void report(const SquareData& s, const std::string& what) {
        report("square " + std::to_string(s.id) + ": " + what);
    }

    // --- lookups -----------------------------------------------------------------------------

    const SquareData* square(int n) const { return squares_.find(n); }
    const SnakePointData* snakePoint(int n) const { return points_.find(n); }

    // Goes by the number alone, both ends included; the square itself may still be missing. It
    // takes a long long so that a sum from plus() can be tested before it is narrowed.
    bool onMainPath(long long square) const { return square >= 0 && square <= board_.endpoint; }
    // Square number plus a step count, without overflow on absurd data.
    static long long plus(int square, int steps) { return static_cast<long long>(square) + steps; }
    // Compares as int, so an item outside the known kinds simply matches none of them.
    static bool is(const SquareData& s, items kind) { return s.item == static_cast<int>(kind); }
    std::optional<int> next(const SquareData& s, bool forward) const {
        return nextSquareNumber(s, forward);
    }
    // Null when branchSquares() gave no entry for the number. branches() reads that as a branch
    // square with no way back to the main path, cutWay() as a wrong target.
    const BranchInfo* branchEntry(int square) const {
        const auto it = branches_.find(square);
        return it == branches_.end() ? nullptr : &it->second;
    }
    // The distance between the centres of a square and a piece at the moment their edges meet.
    float touchDistance() const { return board_.squareRadius + board_.pieceRadius; }

    // --- the map's numbers -------------------------------------------------------------------

    void header() {
        // An unknown map number is reported alone: there is no scene name to compare with, so the
        // second test must not run.
        if (!mapKnown_)
            report("the map must be numbered 0 to " + std::to_string(kMapCount - 1));
        else if (board_.scene != gameSceneName(board_.mapid))
            report("the scene is named '" + board_.scene + "' but this map plays in '" +
                   gameSceneName(board_.mapid) + "'");
        // The upper limit is itself allowed: the end square may be the first one without a
        // successor, since the path does not have to go on from it.
        if (board_.endpoint < 1 || board_.endpoint > kFirstSquareWithoutSuccessor)
            report("the end square " + std::to_string(board_.endpoint) +
                   " must be numbered 1 to 100: squares 100 to 999 have no successor");
        money();
        sizesAndSpeeds();
    }

    // The comparison with the online coins needs a known map and is skipped otherwise. A prize
    // equal to the fee counts as a fault: with a fee of 50, a prize of 50 is reported and 51
    // passes.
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

    // A piece that reaches a square's centre within the step pause walks every leg as a
    // straight line between centres, which is what the geometry checks below assume.
    void sizesAndSpeeds() {
        // Without positive sizes the reach below means nothing, so the speed checks are skipped.
        // legsClear() leaves on the same condition and relies on this message having been given.
        if (board_.squareRadius <= 0 || board_.pieceRadius <= 0) {
            report("square and piece radii must be positive");
            return;
        }
        // On first contact the two centres are this far apart, so it is the distance a piece still
        // has to cover during the step pause.
        const float reach = touchDistance();
        if (kBackwardSpeed * kStepPause < reach)
            report("a piece walking back at " + format(kBackwardSpeed) +
                   " units/s would not reach a square's centre within the step pause: square "
                   "and piece radii add up to more than " +
                   format(kBackwardSpeed * kStepPause));
        // The walking speed at which a frozen piece just makes it. With a reach of 0.6 units, a
        // factor of 0.5 and a pause of 0.4 s, for example, it is 0.6 / (0.5 * 0.4) = 3 units/s; a
        // seat at exactly 3 passes.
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
        // Square 0 is handled apart from the loop below because it has to be normal as well as
        // present.
        const SquareData* first = square(0);
        if (!first)
            report("square 0 is missing");
        else if (!is(*first, items::normal))
            report(*first, "the first square must be normal");
        // The cap keeps an absurdly large end number, which header() has already reported, from
        // giving a message for every number up to it.
        for (int n = 1; n <= std::min(board_.endpoint, kFirstSquareWithoutSuccessor); ++n)
            if (!square(n)) report("square " + std::to_string(n) + " is missing");
        // A missing end square is left to the loop above; here only its kind matters.
        if (const SquareData* end = square(board_.endpoint); end && !is(*end, items::normal))
            report(*end, "the end square must be normal");
        for (const SquareData& s : board_.squares)
            if (onMainPath(s.id) && is(s, items::cutWayPoint))
                report(s,
                       "a junction (cutWayPoint) on the main path would send every piece "
                       "off it");
    }

    // A number past the end square but below kFirstBranchSquare falls in the gap between the two
    // ranges and is reported even if nothing leads to it.
    void squareNumbers() {
        for (const SquareData& s : board_.squares) {
            if (onMainPath(s.id) || isBranchSquare(s.id)) continue;
            report(s, "neither on the main path (0 to " + std::to_string(board_.endpoint) +
                          ") nor a branch square (numbered from " +
                          std::to_string(kFirstBranchSquare) + ")");
        }
    }

    // A branch square's place (the square before it, its base square, its steps from there)
    // is where walking back from it by the neighbour rule leads; the checks below make sure
    // that way and the way forward agree with how pieces enter and leave the branch.
    void branches() {
        // The first loop looks at each branch from the inside, the second at each cutWay from the
        // outside. Both are needed: a cutWay pointing at a missing square belongs to no branch the
        // first loop could visit.
        for (const SquareData& s : board_.squares) {
            if (!isBranchSquare(s.id)) continue;
            const BranchInfo* info = branchEntry(s.id);
            // Without an entry there is neither a base nor a predecessor to compare with, so the
            // other branch checks are skipped for this square.
            if (!info) {
                branchWithoutWayBack(s);
                continue;
            }
            branchForward(s, *info);
            // Only the first square of a branch touches the main path on the way back, so the base
            // is checked once per branch start and not for every square along it.
            if (info->stepsFromBase == 1) branchBase(s, *info);
        }
        for (const SquareData& s : board_.squares)
            if (is(s, items::cutWay)) cutWay(s);
    }

    // The hint depends on the kind: a junction takes its way back from its own data, while any
    // other square got here through its number.
    void branchWithoutWayBack(const SquareData& s) {
        const auto back = next(s, false);
        report(s, "walking back leads to " + (back ? std::to_string(*back) : "nothing") +
                      ", which never reaches the main path (0 to " +
                      std::to_string(board_.endpoint) + ")" +
                      (is(s, items::cutWayPoint) ? " (check reverspos)"
                                                 : " (only a junction can lead there)"));
    }

    // Makes sure that forward and backward walking describe the same branch. Inside the branch the
    // two directions must mirror each other; where it rejoins the main path there is no branch
    // entry to compare, so the number must be ahead of the base.
    void branchForward(const SquareData& s, const BranchInfo& info) {
        const auto on = next(s, true);
        // Covers both having no next number and having one that names no square; either way there
        // is nothing further to compare.
        if (!on || !square(*on)) {
            report(s, "walking on leads to " + (on ? std::to_string(*on) : "nothing") +
                          ", which does not exist: a branch must lead back onto the main path "
                          "through a junction");
            return;
        }
        // If walking on from A leads to B, B's recorded predecessor must be A. Otherwise a piece
        // going forward and then back would end up on a different square.
        if (isBranchSquare(*on)) {
            const BranchInfo* after = branchEntry(*on);
            if (!after || after->predecessor != s.id)
                report(s, "walking on leads to branch square " + std::to_string(*on) +
                              ", but walking back from there does not lead here");
        } else if (*on <= info.base) {
            // Equality is a fault too: a branch leaving square 12 may rejoin at 13 or later, but
            // not at 12, where the piece would be back at the entrance.
            report(s, "the branch rejoins the main path at " + std::to_string(*on) +
                          ", which is not ahead of its base square " + std::to_string(info.base));
        }
    }

    // Decides which end of a broken link gets the blame. If the way back from the branch leads to
    // 22 while a cutWay on 20 leads into it, the branch square is reported; if no cutWay leads
    // into it at all, the base is.
    void branchBase(const SquareData& first, const BranchInfo& info) {
        const SquareData* base = square(info.base);
        // A missing base is passed over, since mainPath() reports gaps in the main path.
        if (!base || (is(*base, items::cutWay) && base->posNumber == first.id)) return;
        // With several cutWays leading here, find() gives one of them, which is enough to point at
        // the mismatch.
        const auto entry = cutWaysTo_.find(first.id);
        if (entry != cutWaysTo_.end())
            report(first, "walking back leads to " + std::to_string(info.base) +
                              ", but pieces enter the branch from the cutWay on square " +
                              std::to_string(entry->second) + " (check reverspos)");
        else
            report(*base, "the branch to " + std::to_string(first.id) +
                              " leaves here, so this must be a cutWay leading to " +
                              std::to_string(first.id));
    }

    // The reverse of branchBase(): the target must be a branch square, be the first of its branch,
    // and have this very square as its base. One bad link can therefore be reported from both
    // sides.
    void cutWay(const SquareData& s) {
        const BranchInfo* target = branchEntry(s.posNumber);
        if (target && target->stepsFromBase == 1 && target->base == s.id) return;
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
        // The range test above must come first, as it leaves only values that name a kind. cutWay
        // falls to the default because branches() has already checked its target.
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

    // On false the fault has been reported and the caller stops, because its remaining rules
    // compare square numbers, which say nothing about order once the piece is on a branch. The
    // text in `why` ends the message.
    bool needsMainPath(const SquareData& s, const char* why) {
        if (onMainPath(s.id)) return true;
        report(s,
               "a " + std::string(itemName(s.item)) + " square belongs on the main path: " + why);
        return false;
    }

    // For this kind prize is the number of the top square. A ladder on 12 may lead to 13 or
    // beyond; one leading to 12 or 5 is reported. A missing top gets its own message first, so
    // only one is given per ladder.
    void ladder(const SquareData& s) {
        if (!needsMainPath(s, "only there is its top further along")) return;
        if (!square(s.prize))
            report(s, "the ladder leads to square " + std::to_string(s.prize) +
                          ", which does not exist");
        else if (!onMainPath(s.prize) || s.prize <= s.id)
            report(s, "the ladder leads to square " + std::to_string(s.prize) +
                          ", which is not further along the main path: ladders go up");
    }

    // Where a snake path from `first` ends: its tail square, or why it breaks off. Worked out
    // once per first point, as many snake squares may share a path.
    struct SnakeEnd {
        // Either tail is set and fault is empty, or tail is empty and fault says why.
        std::optional<int> tail;
        std::string fault;
    };
    // Failed paths are remembered along with good ones. The returned reference stays valid while
    // further paths are added, because an unordered_map does not move its elements when it grows.
    const SnakeEnd& snakeEnd(int first) {
        if (auto known = snakeEnds_.find(first); known != snakeEnds_.end()) return known->second;
        SnakeEnd end;
        std::set<int> seen;
        const SnakePointData* p = snakePoint(first);
        if (!p) end.fault = "the first snake point " + std::to_string(first) + " does not exist";
        // Stops at the end point without following its next, which is a square number and not a
        // snake point. With points 1 -> 2 -> 3 -> 2, the walk stands on 3, finds 2 among those
        // seen and reports that 3 loops back to 2.
        while (p && !p->end) {
            seen.insert(p->id);
            const SnakePointData* after = snakePoint(p->next);
            if (!after) {
                end.fault = "the snake path reaches snake point " + std::to_string(p->next) +
                            ", which does not exist";
            } else if (seen.count(after->id)) {
                end.fault = "the snake path never ends: snake point " + std::to_string(p->id) +
                            " loops back to snake point " + std::to_string(after->id);
                // Ends the walk with p null, so that the code after the loop does not take the
                // looping point for an end point.
                after = nullptr;
            }
            p = after;
        }
        // p is still set only if the walk stopped on an end point.
        if (p) end.tail = p->next;
        return snakeEnds_.emplace(first, std::move(end)).first->second;
    }

    // The tail square a snake square's path ends on, reporting what breaks it on the way.
    std::optional<int> snakeTail(const SquareData& s, bool reportFaults) {
        // effectLoops() asks without reporting, through landingMove(), because it needs only the
        // destination and would otherwise repeat messages given by snake().
        const SnakeEnd& end = snakeEnd(s.posNumber);
        if (!end.tail && reportFaults) report(s, end.fault);
        return end.tail;
    }

    // Here prize names the animation and posNumber the first snake point. They are independent, so
    // a missing animation does not keep the path from being checked. A head on 40 needs a tail on
    // 39 or lower.
    void snake(const SquareData& s) {
        if (!needsMainPath(s, "only there is its tail behind")) return;
        if (!snakes_.count(s.prize))
            report(s, "snake animation " + std::to_string(s.prize) + " does not exist");
        const auto tail = snakeTail(s, true);
        if (!tail) return;
        if (!square(*tail))
            report(s,
                   "the snake ends on square " + std::to_string(*tail) + ", which does not exist");
        else if (!onMainPath(*tail) || *tail >= s.id)
            report(s, "the snake ends on square " + std::to_string(*tail) +
                          ", which is not behind its head on the main path");
    }

    // Zero is tested before the place on the path, because it is wrong wherever the square lies.
    void plusMinus(const SquareData& s) {
        if (s.prize == 0) {
            report(s, "the plusMinus amount is 0: the piece would get a move of no steps");
            return;
        }
        if (!needsMainPath(s, "its steps are counted by square number")) return;
        // The landing square must be within the path at both ends. With an end square of 100, +3
        // on square 97 gives 100 and passes, +4 gives 101 and is reported, and so is -3 on square
        // 2.
        if (!onMainPath(plus(s.id, s.prize)))
            report(s, "the plusMinus amount " + std::to_string(s.prize) + " moves the piece to " +
                          std::to_string(plus(s.id, s.prize)) + ", off the path 0 to " +
                          std::to_string(board_.endpoint));
    }

    // Prize holds the spider's number. No square number is worked out from it, so the main path is
    // not demanded here.
    void spider(const SquareData& s) {
        if (!spiders_.find(s.prize))
            report(s, "spider " + std::to_string(s.prize) + " does not exist");
    }

    // posNumber names the monster and prize holds the steps, which have to be negative. Only the
    // lower end of the path needs testing then: -3 on square 3 lands on 0 and passes, -4 gives -1
    // and is reported.
    void monster(const SquareData& s) {
        if (!monsters_.find(s.posNumber))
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

    // Tests the longest draw backwards, as any shorter one stays further from the start. A square
    // numbered exactly kRandomMostSteps can just reach square 0 and passes.
    void random(const SquareData& s) {
        if (!needsMainPath(s, "its steps are counted by square number")) return;
        if (s.id < kRandomMostSteps)
            report(s, "the random square may send the piece " + std::to_string(kRandomMostSteps) +
                          " squares back, before square 0");
    }

    // A board needs at least one square of every kind. Unknown items must be skipped here, as they
    // would index outside the vector; kind() reports them.
    void kindsPresent() {
        std::vector<bool> found(kItemKindCount, false);
        for (const SquareData& s : board_.squares)
            if (s.item >= 0 && s.item < kItemKindCount)
                found[static_cast<std::size_t>(s.item)] = true;
        for (int k = 0; k < kItemKindCount; ++k)
            if (!found[static_cast<std::size_t>(k)])
                report("no square of kind " + kindName(k) + " (" + std::to_string(k) + ")");
    }

    void unswappable() {
        for (int n : board_.neverSwapped)
            if (!square(n)) report("the never-swapped square " + std::to_string(n) + " is missing");
    }

    // Where a landing on `s` moves the piece by itself, if it does (random draws excepted).
    std::optional<int> landingMove(const SquareData& s) {
        // Gives the target as the data states it, even if a ladder's top does not exist;
        // effectLoops() looks the square up before going on.
        switch (static_cast<items>(s.item)) {
            case items::ladder:
                return s.prize;
            case items::snake:
                return snakeTail(s, false);
            case items::plusMinus:
            case items::monster: {
                const long long to = plus(s.id, s.prize);
                // A zero move would look like a square looping onto itself, and kind() reports it
                // already. The path test also guarantees that the sum fits an int before the cast.
                if (s.prize == 0 || !onMainPath(to)) return {};
                return static_cast<int>(to);
            }
            default:
                return {};
        }
    }

    // Each square moves a landing piece on to at most one square, so following the moves
    // from every square in turn, and never again from a square already followed, finds
    // every loop once.
    void effectLoops() {
        // Not must stay the first enumerator: seen[] creates missing entries with the value 0,
        // which has to mean not yet visited.
        enum class Seen { Not, OnChain, Done };
        std::unordered_map<int, Seen> seen;
        std::set<int> reported;
        for (const SquareData& start : board_.squares) {
            if (seen[start.id] != Seen::Not) continue;
            std::vector<int> chain{start.id};
            seen[start.id] = Seen::OnChain;
            const SquareData* at = &start;
            while (auto to = landingMove(*at)) {
                const Seen state = seen[*to];
                // Meeting a square of the current chain closes a loop, but the squares before it
                // only lead in. For 5 -> 9 -> 7 -> 9 the chain is cut at 9, and the loop passed on
                // is 9, 7.
                if (state == Seen::OnChain) {
                    loop(std::vector<int>(std::find(chain.begin(), chain.end(), *to), chain.end()),
                         reported);
                    break;
                }
                // The chain has run into one followed earlier, and any loop there has been
                // reported.
                if (state == Seen::Done) break;
                at = square(*to);
                if (!at) break;
                chain.push_back(*to);
                seen[*to] = Seen::OnChain;
            }
            // Marked only after the chain has ended, because until then OnChain is what tells a
            // loop from a mere meeting with an older chain.
            for (int n : chain) seen[n] = Seen::Done;
        }
    }

    // The lowest number stands for the loop whichever square it was entered on, so it is reported
    // once. A cycle of 9, 7 is printed as 9 -> 7 -> 9.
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
            // Each point is marked before its end flag is tested, so the end point counts as used.
            // Reaching a marked point stops the walk: the rest was covered by an earlier snake, or
            // the path loops.
            for (const SnakePointData* p = snakePoint(s.posNumber);
                 p && used.insert(p->id).second && !p->end;)
                p = snakePoint(p->next);
        }
        for (const SnakePointData& p : board_.snakePoints)
            if (!used.count(p.id))
                report("snake point " + std::to_string(p.id) + " is on no snake's path");
    }

    // --- geometry ----------------------------------------------------------------------------

    void inView() {
        // Measures centres only, from the middle of the board at 0, 0; a centre exactly on the
        // limit is still inside.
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
            // Square 0 is included: waiting pieces must be clear of it as well, or their first
            // step would begin in contact with its target.
            const engine::Vec2 d = engine::Vec2{s.x, s.y} - board_.start;
            if (d.length() <= clearance())
                report("pieces waiting at the start touch square " + std::to_string(s.id));
        }
    }

    // Exactly this distance still counts as touching: the checks accept only what is greater.
    // Radii of 0.4 and 0.2 ask for more than 0.62.
    float clearance() const { return touchDistance() + kContactSafety; }

    // Squares heaped on one spot break this rule for every pair of walk and square; past the
    // message limit the walks are left unchecked rather than counted pair by pair.
    void legsClear() {
        if (board_.squareRadius <= 0 || board_.pieceRadius <= 0) return;
        // The grids let each leg be compared with the centres close to it instead of with every
        // square and snake point on the board.
        std::vector<PointGrid::Point> squareCentres, pointCentres;
        for (const SquareData& s : board_.squares) squareCentres.push_back({s.id, {s.x, s.y}});
        for (const SnakePointData& p : board_.snakePoints)
            pointCentres.push_back({p.id, {p.x, p.y}});
        const PointGrid squares(std::move(squareCentres), clearance());
        const PointGrid points(std::move(pointCentres), clearance());
        for (const WalkLeg& leg : walkLegs(board_)) {
            // Each part returns false once a fault no longer fits the limit, and && then skips the
            // rest. Snake points are compared with snake rides alone, so an ordinary walk may
            // cross them.
            const bool clear =
                legLongEnough(leg) &&
                squares.near(leg.from.at, leg.to.at,
                             [&](const PointGrid::Point& p) {
                                 return legPasses(leg, {WalkEnd::Kind::Square, p.id, p.at});
                             }) &&
                (!leg.onSnake ||
                 points.near(leg.from.at, leg.to.at, [&](const PointGrid::Point& p) {
                     return legPasses(leg, {WalkEnd::Kind::SnakePoint, p.id, p.at});
                 }));
            // Stops all remaining legs, not just this one, and the flag makes run() word the count
            // as a minimum.
            if (!clear) {
                walksCut_ = true;
                return;
            }
        }
    }

    static std::string walkName(const WalkLeg& leg) {
        return (leg.onSnake ? "the snake ride from " : "the walk from ") + leg.from.describe() +
               " to " + leg.to.describe();
    }

    // A piece that already touches its target when it sets off never hears itself arrive.
    // False once a fault is past the message limit.
    bool legLongEnough(const WalkLeg& leg) {
        // The same clearance applies as for passing other squares, so a leg must be longer than
        // the touching distance plus the margin.
        const float length = (leg.to.at - leg.from.at).length();
        if (length > clearance()) return true;
        if (!keep()) return false;
        report(leg.from.describe() + ": " + walkName(leg) + " is too short: a piece setting off " +
               "already touches its target (" + format(length) + " apart; keep them more than " +
               format(clearance()) + " apart)");
        // True even though a fault was reported: the result says whether to go on checking, not
        // whether the leg is good.
        return true;
    }

    // False once a fault is past the message limit.
    bool legPasses(const WalkLeg& leg, const WalkEnd& other) {
        // A walk is meant to touch the two things it joins, so its own ends are left out.
        if (other.sameAs(leg.from) || other.sameAs(leg.to)) return true;
        const float d = distanceToSegment(other.at, leg.from.at, leg.to.at);
        if (d > clearance()) return true;
        if (!keep()) return false;
        report(leg.from.describe() + ": " + walkName(leg) + " touches " + other.describe() +
               " (its centre is " + format(d) + " from the walk; keep it more than " +
               format(clearance()) + " away)");
        return true;
    }

    // A figure shows the facing of the square it enters; on the main path it must be the way
    // the piece is actually walking.
    void facing() {
        // Starts at 0, which is entered from the start position, and has the same cap as
        // mainPath() against absurd end numbers.
        for (int n = 0; n <= std::min(board_.endpoint, kFirstSquareWithoutSuccessor); ++n) {
            const SquareData* s = square(n);
            const SquareData* before = n > 0 ? square(n - 1) : nullptr;
            // With either square missing there is no direction to compare; mainPath() reports the
            // gap.
            if (!s || (n > 0 && !before)) continue;
            const float fromX = before ? before->x : board_.start.x;
            // The result is used without a test, so facesRight() has to give an answer for every
            // main path square that exists.
            const bool right = *facesRight(&board_, n);
            // Both comparisons are strict, so a step with no sideways movement is reported
            // whichever way the pieces face there.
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
    const std::size_t mostMessages_;
    const NumberedIndex<SquareData> squares_;
    const NumberedIndex<SnakePointData> points_;
    const NumberedIndex<PropData> spiders_, monsters_;
    std::unordered_map<int, const SnakeData*> snakes_;
    std::unordered_multimap<int, int> cutWaysTo_;  // from the square led to, the cutWay's number
    const std::map<int, BranchInfo> branches_;
    std::unordered_map<int, SnakeEnd> snakeEnds_;
    std::vector<std::string> messages_;
    std::size_t leftOut_ = 0;
    bool walksCut_ = false;  // the walks were left unchecked past the message limit
};

}  // namespace

std::vector<std::string> validateBoard(const BoardData& board, std::size_t mostMessages) {
    return Checker(board, mostMessages).run();
}

}  // namespace game
