// The menu scene is known by name and builds one controller.

#include "support/MenuScene.hpp"

namespace menutest {

TEST_F(MenuScene, TheMenuSceneIsKnownAndHoldsOneController) {
    ASSERT_TRUE(engine.hasScene(scenes::kMainMenuScene));
    open();
    EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
    menu();
}

}  // namespace menutest
