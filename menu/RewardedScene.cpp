/*
 * Remembers the id of the latest request, each one overwriting the last.
 */
#include "menu/RewardedScene.hpp"

namespace game {

void RewardedScene::Request(int id) {
    id_ = id;
}

void RewardedScene::Show() {
}

}  // namespace game
