#pragma once

#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.hpp"
#include "engine/random/Random.hpp"
#include "engine/time/Clock.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"

namespace backendtest {

// 2024-01-31 23:30:05 UTC.
inline constexpr std::int64_t kNow = 1706743805;

// A profile in a store of its own with a fixed clock, and a clean seat table, for as long as
// this lives.
struct ProfileSandbox {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Random identity{7};
    engine::Clock clock;

    ProfileSandbox() {
        clock.set(kNow, 60);  // local time ahead: the backend must still get the UTC date
        game::playerinfo::resetFields();
        game::playerinfo::useStore(&store, &identity, &clock);
        game::Server::resetSeatTable();
    }
    ~ProfileSandbox() {
        game::playerinfo::useStore(nullptr, nullptr, nullptr);
        game::playerinfo::resetFields();
        game::Server::resetSeatTable();
    }
    ProfileSandbox(const ProfileSandbox&) = delete;
    ProfileSandbox& operator=(const ProfileSandbox&) = delete;
};

struct ProfileFixture : ::testing::Test, ProfileSandbox {};

}  // namespace backendtest
