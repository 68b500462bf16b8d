// The rules take a map's rows, branches and never-swapped squares from the board its scene was
// built with; the map number the menu leaves behind plays no part in them.

#include "support/MatchFixture.hpp"

using namespace gametest;

namespace {

struct StaleMapNumber {
    explicit StaleMapNumber(int stale) : kept(game::Manager::mapid) {
        game::Manager::mapid = stale;
    }
    ~StaleMapNumber() { game::Manager::mapid = kept; }
    int kept;
};

}  // namespace

TEST(BoardFactsInPlayTest, TheRulesReadTheLoadedBoardNotTheMapNumber) {
    Match m;
    m.start(nlohmann::json{{"scene", "GameScene_0"}});
    const StaleMapNumber stale(1);  // map 1 has branch square 1003 too, elsewhere
    game::player& seat = m.seat(0);

    // Map 0's square 1003 hangs off 25; map 1's off 1002.
    seat.lastPoint = 1003;
    seat.Qm(-2);
    EXPECT_EQ(seat.target, m.manager().squareObject(25));

    // Map 0's figures face left on its branch squares; map 1's face right there.
    engine::GameObject* figure = seat.avatarObj[static_cast<std::size_t>(seat.avatarindex)];
    ASSERT_NE(figure, nullptr);
    figure->setLocalScale(1);
    seat.checkDir(1001);
    EXPECT_LT(figure->localScale().x, 0);
    seat.checkDir(34);
    EXPECT_GT(figure->localScale().x, 0);

    // 87 is never swapped on map 0, 51 only on map 1.
    seat.lastPoint = 87;
    EXPECT_TRUE(seat.portalpos(0));
    seat.lastPoint = 51;
    EXPECT_FALSE(seat.portalpos(0));
}
