// Whose piece it is reads from the piece itself: each seat's figure stands on a stand in the
// seat's colour, drawn under the figure, and a frozen piece's ice lies inside the stand.

#include "engine/render/DrawList.hpp"
#include "engine/render/StateArt.hpp"
#include "scenes/AssetDir.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Index of the first world picture whose path starts with `prefix`, or -1.
int firstDrawn(const engine::DrawList& list, const std::string& prefix) {
    for (std::size_t i = 0; i < list.world.size(); ++i)
        if (list.world[i].picture && list.world[i].picture->rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(PieceLookTest, EachSeatStandsOnItsOwnColourUnderItsFigureFrozenOrNot) {
    std::string error;
    auto art = engine::StateArt::fromFile(scenes::assetDir() + "/art/states.json", &error);
    ASSERT_TRUE(art) << error;
    Match m;
    json seats = json::array({{{"square", 3}},
                              {{"square", 6}, {"frozen", true}},
                              {{"square", 9}},
                              {{"square", 12}, {"frozen", true}}});
    m.start(json{{"scene", "GameScene_0"}, {"seats", seats}});
    m.runFor(1.0);  // the figures are shown 0.5 s in; the ice has formed
    engine::DrawList list;
    engine::buildDrawList(*m.engine.scene(), &*art, nullptr, list);
    const int ice = firstDrawn(list, "Textures/anim/ice/");
    ASSERT_GE(ice, 0) << "the frozen pieces show their ice";
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const std::string seat = std::to_string(s);
        const int stand = firstDrawn(list, "Textures/board/piece_" + seat);
        const int figure = firstDrawn(list, "Textures/avatar/img/" + seat + "/");
        ASSERT_GE(stand, 0);
        ASSERT_GE(figure, 0);
        EXPECT_LT(stand, figure) << "the stand lies under the figure";
        EXPECT_LT(stand, ice) << "and under the ice, which leaves its rim showing";
    }
}
