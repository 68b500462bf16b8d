#pragma once

// Where a rewarded advert would be asked for and shown. No advert service stands behind it:
// a request only records which reward it was for, and showing does nothing, so no reward is
// ever paid through it.

#include <string>

#include "engine/core/Component.hpp"

namespace game {

class MainMenu;

class RewardedScene final : public engine::Component {
public:
    RewardedScene() : Component(Updates::No) {}

    std::string ZoneID = "5f3c9a71d2e84b06c1a7e93d";  // the advert zone, 24 hex digits
    static inline std::string _responseId;
    MainMenu* menumanager = nullptr;
    int id_ = 0;  // the reward asked for

    void Request(int id);
    void Show();
};

}  // namespace game
