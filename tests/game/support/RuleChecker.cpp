#include "support/RuleChecker.hpp"

#include <array>
#include <cstdlib>

#include "game/board/BoardRules.hpp"
#include "game/board/items.hpp"

namespace gametest {

namespace {
using game::items;
using nlohmann::json;

struct Checker {
    const game::BoardData& board;
    std::vector<std::string> problems;
    std::array<int, 4> at{-1, -1, -1, -1};
    std::array<bool, 4> jumped{};  // a swap moved this piece since its last step
    int lastTurn = -1;
    bool ended = false;

    void fail(const json& e, const std::string& what) {
        problems.push_back("t=" + e["t"].dump() + " " + e["ev"].get<std::string>() + ": " + what);
    }

    int snakeTail(int firstPoint) const {
        int point = firstPoint;
        for (std::size_t guard = 0; guard <= board.snakePoints.size(); ++guard) {
            const game::SnakePointData* p = nullptr;
            for (const auto& sp : board.snakePoints)
                if (sp.id == point) p = &sp;
            if (!p) return -1;
            if (p->end) return p->next;
            point = p->next;
        }
        return -1;
    }

    bool reachable(int from, int to) const {
        if (from < 0) return to == 0;
        if (std::abs(to - from) == 1) return true;
        if (game::branchInfo(&board, from).predecessor == to) return true;
        const game::SquareData* sq = board.square(from);
        if (!sq) return false;
        switch (static_cast<items>(sq->item)) {
            case items::ladder:
                return to == sq->prize;
            case items::snake:
                return to == snakeTail(sq->posNumber);
            case items::cutWay:
                return to == sq->posNumber;
            case items::cutWayPoint:
                return to == sq->posNumber || to == sq->reverspos;
            default:
                break;
        }
        // Pushed back from a branch square onto the square its knock-back starts from.
        return false;
    }

    void step(const json& e) {
        int seat = e["seat"], square = e["square"];
        if (seat < 0 || seat > 3) return fail(e, "no such seat");
        if (!board.square(square)) return fail(e, "no square " + std::to_string(square));
        auto s = static_cast<std::size_t>(seat);
        if (!jumped[s] && !reachable(at[s], square))
            fail(e, "seat " + std::to_string(seat) + " moved from " + std::to_string(at[s]) +
                        " to " + std::to_string(square));
        at[s] = square;
        jumped[s] = false;
    }

    void turn(const json& e) {
        int seat = e["seat"];
        // Skipped seats (caught, out of time-outs) hand on without a turn of their own, so a
        // turn may come later in seat order but never from the past holder again out of order.
        if (lastTurn >= 0 && seat == lastTurn) fail(e, "the same seat twice in a row");
        lastTurn = seat;
    }

    void run(const std::vector<json>& events) {
        for (const auto& e : events) {
            const std::string ev = e["ev"];
            // The end of a match is counted in the profile after it.
            const bool counted = ev == "coins" || ev == "wins" || ev == "losses";
            if (ended && ev != "end" && ev != "emoji" && !counted) fail(e, "after the end");
            if (ev == "step") step(e);
            if (ev == "turn") turn(e);
            if (ev == "throw")
                for (int v : e["values"])
                    if (v < 1 || v > 6) fail(e, "a die showed " + std::to_string(v));
            if (ev == "effect" && e["kind"] == "swap" && !e["with"].is_null()) {
                jumped[static_cast<std::size_t>(e["seat"].get<int>())] = true;
                jumped[static_cast<std::size_t>(e["with"].get<int>())] = true;
            }
            if (ev == "end") {
                if (ended) continue;  // a second piece in the same frame: shown once
                ended = true;
                int w = e["winner"];
                if (w < 0 || w > 3 || at[static_cast<std::size_t>(w)] != board.endpoint)
                    fail(e, "the winner is not on the end square");
            }
        }
    }
};
}  // namespace

std::vector<std::string> checkMatchLog(const game::BoardData& board,
                                       const std::vector<nlohmann::json>& events) {
    Checker c{board, {}, {-1, -1, -1, -1}, {}, -1, false};
    c.run(events);
    return c.problems;
}

}  // namespace gametest
