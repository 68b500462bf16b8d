/*
 * Checks how three computer opponents get their names and avatars: fetched ones if all three names
 * are usable, drawn guest names otherwise. Results land in Server's static fields, which nothing
 * here resets, so each test prepares the seats before it reads them. Fixed seeds make the draws
 * repeatable.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.hpp"
#include "online/Server.hpp"
#include "profile/backend/FakeUsers.hpp"

using game::FetchedIdentity;
using game::Server;

namespace {
// The low bound differs by seat while the top is shared, so the ranges overlap: guest-35000 fits
// all three, and this check alone does not prove names distinct. Without digits after the prefix
// stoi throws, which fails the test.
bool isGuest(const std::string& name, int low) {
    if (name.rfind("guest-", 0) != 0) return false;
    int n = std::stoi(name.substr(6));
    return n >= low && n <= 89999;
}
}  // namespace

TEST(ComputerIdentitiesTest, UsableFetchedNamesAreKeptAndMissingAvatarsDrawn) {
    engine::Random rnd(5);
    std::array<FetchedIdentity, 3> ids{{{"Sara", 7}, {"Omid", -1}, {"Lea", 2}}};
    game::prepareComputerIdentities(rnd, "me", &ids);
    EXPECT_EQ(Server::Aiusername1, "Sara");
    EXPECT_EQ(Server::Aiusername2, "Omid");
    EXPECT_EQ(Server::Aiusername3, "Lea");
    EXPECT_EQ(Server::Aiuserimg1, 7);
    // -1 asks for a draw from 1 to 4, while a fetched 7 is kept although no draw could give it.
    EXPECT_GE(Server::Aiuserimg2, 1);
    EXPECT_LE(Server::Aiuserimg2, 4);
    EXPECT_EQ(Server::Aiuserimg3, 2);
}

TEST(ComputerIdentitiesTest, AnyUnusableNameReplacesAllThree) {
    struct Case {
        const char* why;
        std::array<FetchedIdentity, 3> ids;
    };
    const Case cases[] = {
        {"too short", {{{"S", 1}, {"Omid", 1}, {"Lea", 1}}}},
        {"the player's own", {{{"me", 1}, {"Omid", 1}, {"Lea", 1}}}},
        {"twice", {{{"Lea", 1}, {"Omid", 1}, {"Lea", 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Random rnd(9);
        game::prepareComputerIdentities(rnd, "me", &c.ids);
        EXPECT_TRUE(isGuest(Server::Aiusername1, 10000)) << Server::Aiusername1;
        EXPECT_TRUE(isGuest(Server::Aiusername2, 20000)) << Server::Aiusername2;
        EXPECT_TRUE(isGuest(Server::Aiusername3, 30000)) << Server::Aiusername3;
        for (int a : {Server::Aiuserimg1, Server::Aiuserimg2, Server::Aiuserimg3}) {
            EXPECT_GE(a, 1);
            EXPECT_LE(a, 4);
        }
    }
    engine::Random rnd(9);
    game::prepareComputerIdentities(rnd, "me", nullptr);  // the request failed
    EXPECT_TRUE(isGuest(Server::Aiusername3, 30000));
}

TEST(ComputerIdentitiesTest, AGuestNameIsNeverThePlayersOwnOrAnotherSeats) {
    // The player kept a guest name, and the fallback's first draw lands on it.
    engine::Random peek(21);
    // A second generator with the same seed foretells the first draw. This holds only while seat 1
    // draws first and with these very bounds; otherwise no clash arises and the test passes
    // without trying one.
    const std::string playerName = "guest-" + std::to_string(peek.range(10000, 89999));
    engine::Random rnd(21);
    game::prepareComputerIdentities(rnd, playerName, nullptr);
    EXPECT_NE(Server::Aiusername1, playerName);
    EXPECT_TRUE(isGuest(Server::Aiusername1, 10000)) << Server::Aiusername1;
    EXPECT_TRUE(isGuest(Server::Aiusername2, 20000)) << Server::Aiusername2;
    EXPECT_NE(Server::Aiusername2, Server::Aiusername1);
    EXPECT_NE(Server::Aiusername3, Server::Aiusername1);
    EXPECT_NE(Server::Aiusername3, Server::Aiusername2);
}
