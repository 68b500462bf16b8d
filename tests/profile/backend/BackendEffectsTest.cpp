/*
 * Checks what backend answers do to the stored profile and to the status shown in dialogs. A
 * server profile is merged value by value so that the player never ends up with fewer coins, wins,
 * losses or owned entries than before. News is accepted by number and version, with the last
 * number shown kept in the profile. The other tests cover the cleaning of problem reports, the
 * name and report dialogs, and the computer players' names, most of them by setting a starting
 * state, feeding in one answer and reading the state back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProfileFixture.hpp"
#include "profile/backend/BackendEffects.hpp"
#include "profile/backend/FakeUsers.hpp"

using namespace game::backend;
using game::playerinfo;
using game::Server;

namespace {

struct EffectsTest : backendtest::ProfileFixture {};

// A server copy that takes nothing over from a fresh profile.
ServerProfile nothingNew() {
    // Zero counts never beat the local ones, one owned entry per list only ties with a fresh
    // profile, and the message "0" means none. Tests change just the fields they are about.
    return ServerProfile{0, 0, "1", "1", 0, 0, "0"};
}

// "guest-" and five digits make 11 characters. The length is checked before the number is read,
// and the upper bound is exclusive.
bool isGuest(const std::string& name, int lowest) {
    if (name.rfind("guest-", 0) != 0 || name.size() != 11) return false;
    const int n = std::stoi(name.substr(6));
    return n >= lowest && n < 90000;
}

}  // namespace

// The larger count is taken first, then the amount is added: 300 against 500 with 50 to add gives
// 550, against 200 it gives 350. A negative amount does not lower the result, and a sum beyond int
// stops at the largest int.
TEST_F(EffectsTest, CoinsAreTakenOverWhenLargerAndTheAmountToAddIsAddedEitherWay) {
    struct Case {
        int local, server, toAdd, merged;
    } cases[] = {
        {300, 500, 0, 500},
        {300, 200, 0, 300},
        {300, 500, 50, 550},
        {300, 200, 50, 350},
        {300, 300, 0, 300},
        {300, 200, -50, 300},  // never taken away
        {std::numeric_limits<int>::max() - 10, 0, 50, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        playerinfo::setCoin(c.local);
        ServerProfile server = nothingNew();
        server.coins = c.server;
        server.coinsToAdd = c.toAdd;
        // The merge returns true only if it changed something, so the expected result follows from
        // comparing the merged count with the local one.
        EXPECT_EQ(mergeServerProfile(server), c.merged != c.local) << c.local << " " << c.server;
        EXPECT_EQ(playerinfo::coin(), c.merged) << c.local << " " << c.server << " " << c.toAdd;
        EXPECT_EQ(store.getInt("ovk_morvale_coin", -1), c.merged) << "saved";
    }
}

// The merge keeps no record of an amount it has added, so two merges of the same answer give 300 +
// 50 + 50 = 400.
TEST_F(EffectsTest, TheAmountToAddIsAddedOnEveryRefreshThatCarriesIt) {
    ServerProfile server = nothingNew();
    server.coinsToAdd = 50;
    mergeServerProfile(server);
    mergeServerProfile(server);
    EXPECT_EQ(playerinfo::coin(), 400);
}

// The lists are compared by how many entries they own, and the longer-owning one replaces the
// other whole. Entries are not combined: with two owned on each side the local list stays, even
// where the server owns a different one.
TEST_F(EffectsTest, AnOwnershipListIsTakenOverWhenItOwnsMore) {
    struct Case {
        const char* local;
        const char* server;
        const char* merged;
    } cases[] = {
        {"1#0#0#0#0", "1#1#0", "1#1#0"},
        {"1#0#0#0#0", "1#0#0", "1#0#0#0#0"},  // as many: kept
        {"1#1#0#0#0", "1#0#1", "1#1#0#0#0"},
        {"1#1#0#0#0", "1#1#1", "1#1#1"},
    };
    for (const Case& c : cases) {
        playerinfo::setAvatar_unlock(c.local);
        playerinfo::setDice_unlock(c.local);
        ServerProfile server = nothingNew();
        server.avatarUnlock = c.server;
        server.diceUnlock = c.server;
        mergeServerProfile(server);
        EXPECT_EQ(playerinfo::avatar_unlock(), c.merged) << c.local << " vs " << c.server;
        EXPECT_EQ(playerinfo::dice_unlock(), c.merged) << c.local << " vs " << c.server;
    }
}

// Runs the parser and the merge together. The avatar list "1#1#0#" owns two against the fresh
// profile's one and replaces it; the dice list "1" only ties.
TEST_F(EffectsTest, TheServersAvatarListArrivesWithoutItsTrailingHash) {
    const auto server = parseServerProfile("x0$1$0$0$4$5$1#1#0#$1$0$0$0");
    ASSERT_TRUE(server);
    EXPECT_TRUE(mergeServerProfile(*server));
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#1#0");
    EXPECT_EQ(playerinfo::dice_unlock(), "1#0#0#0") << "one owned either side: kept";
}

// Each count is decided separately: 9 wins replace 5, while 2 losses leave 5 in place. One change
// is enough for the merge to return true.
TEST_F(EffectsTest, WinsAndLossesKeepTheLarger) {
    playerinfo::setWinCount(5);
    playerinfo::setLoseCount(5);
    ServerProfile server = nothingNew();
    server.wins = 9;
    server.losses = 2;
    EXPECT_TRUE(mergeServerProfile(server));
    EXPECT_EQ(playerinfo::WinCount(), 9);
    EXPECT_EQ(playerinfo::LoseCount(), 5);
}

// Coins and both lists still read their starting values here, so a merge that wrote back an
// unchanged value would show up as a key in the store.
TEST_F(EffectsTest, AServerCopyWithNothingNewChangesNothingAndStoresNothing) {
    EXPECT_FALSE(mergeServerProfile(nothingNew()));
    for (const char* key : {"ovk_morvale_coin", "ovk_morvale_Win", "ovk_morvale_Lose",
                            "ovk_morvale_avatar_unlock", "ovk_morvale_dice_unlock"})
        EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST_F(EffectsTest, APersonalMessageIsShownUnlessItIsZero) {
    ServerProfile server = nothingNew();
    EXPECT_FALSE(personalMessage(server));
    server.message = "welcomeNNNback";
    EXPECT_EQ(personalMessage(server), "welcome\nback");
}

// News is shown if its number is above lastMsg and its version is not below the build's, which is
// 60 unless a second argument gives another. Accepting it stores the number, so the same news is
// refused next time.
TEST_F(EffectsTest, ANewsMessageIsShownOnceAndOnlyForThisVersionOrLater) {
    playerinfo::setLastMsg(5);
    EXPECT_EQ(acceptNews({7, "hiNNNthere", 60}), "hi\nthere");
    EXPECT_EQ(playerinfo::lastMsg(), 7);
    EXPECT_FALSE(acceptNews({7, "hiNNNthere", 60})) << "the next start";
    EXPECT_FALSE(acceptNews({6, "older", 60}));
    EXPECT_FALSE(acceptNews({8, "for a later build", 59}));
    // The refused news did not move lastMsg, so number 8 can still be accepted below when it comes
    // with a fitting version.
    EXPECT_EQ(playerinfo::lastMsg(), 7);
    EXPECT_EQ(acceptNews({8, "newer build", 61}), "newer build");
    EXPECT_EQ(acceptNews({9, "scene's own version", 70}, 70), "scene's own version");
}

// Each word is taken out in one pass, in a fixed order. In "seleselectct" removing the inner word
// leaves a new "select", which stays. In "selexeect" removing "exe" first forms "select", which is
// still to be looked for and goes too. Parts of longer words are hit as well, as "Exercise" shows.
TEST(ProblemReportTest, TheReportIsLowerCasedBeforeTheWordsAreTakenOut) {
    struct Case {
        const char* report;
        const char* cleaned;
    } cases[] = {
        {"Select the DELETE key", " the  key"},
        {"It crashes on UPDATE", "it crashes on "},
        {"insertupdatedeleteexeselect", ""},
        {"Exercise", "rcise"},
        {"seleselectct", "select"},  // one pass over each word, in the order given
        {"selexeect", ""},           // "exe" goes before "select" is looked for
        {"", ""},
        {"بازی گیر کرد", "بازی گیر کرد"},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanProblemReport(c.report), c.cleaned) << c.report;
}

TEST_F(EffectsTest, TheNameDialogsStatusFollowsTheAnswers) {
    NameStatus status{NameStatus::kChecking, ""};
    nameChangeAnswered(status, true, "Omid");
    EXPECT_EQ(status.done, "done");
    EXPECT_EQ(playerinfo::username(), "Omid");

    status = {NameStatus::kChecking, ""};
    nameChangeAnswered(status, false, "Lea");
    EXPECT_EQ(status.done, "");
    EXPECT_EQ(status.userexist, "error");
    EXPECT_EQ(playerinfo::username(), "Omid");

    // The update itself succeeds here, but a name already reported as taken must not be followed
    // by "done".
    status = {"", "user name exist"};  // a check already said the name is taken
    namedUpdateAnswered(status, true);
    EXPECT_EQ(status.done, "");
    EXPECT_EQ(status.userexist, "user name exist");
}

// The return value says whether the name is free. "taken" has more than two characters, so the
// name is refused and the old one stays; "0" is short enough, and the new name is stored at once.
TEST_F(EffectsTest, ATakenNameIsReportedAndAFreeOneStored) {
    playerinfo::setUsername("Sara");
    NameStatus status{NameStatus::kChecking, "old"};
    EXPECT_FALSE(nameCheckAnswered(status, "taken", "Omid"));
    EXPECT_EQ(status.done, "");
    EXPECT_EQ(status.userexist, "user name exist");
    EXPECT_EQ(playerinfo::username(), "Sara");
    EXPECT_TRUE(nameCheckAnswered(status, "0", "Omid"));
    EXPECT_EQ(playerinfo::username(), "Omid");
}

TEST(ProblemReportTest, TheStatusSaysWhetherTheReportWent) {
    ProblemStatus status{ProblemStatus::kSending, false};
    problemReportAnswered(status, true);
    EXPECT_EQ(status.problemstat, "");
    EXPECT_TRUE(status.problemsended);
    status = {ProblemStatus::kSending, false};
    problemReportAnswered(status, false);
    EXPECT_EQ(status.problemstat, "error");
    EXPECT_FALSE(status.problemsended);
}

// The answer is readable, but its second name is the player's own. All three names are then
// replaced by guest names, not just the one that clashes, and each guest has its own lowest
// number.
TEST_F(EffectsTest, AFakeUserAnswerNamingThePlayerGivesThreeGuests) {
    playerinfo::setUsername("Sara");
    engine::Random random(3);
    const auto users = parseFakeUsers("*Omid#2#Sara#3#Lea#1");
    ASSERT_TRUE(users);
    // The parsed answer is an optional; &* turns it into the pointer this call takes.
    game::prepareComputerIdentities(random, playerinfo::username(), &*users);
    EXPECT_TRUE(isGuest(Server::Aiusername1, 10000)) << Server::Aiusername1;
    EXPECT_TRUE(isGuest(Server::Aiusername2, 20000)) << Server::Aiusername2;
    EXPECT_TRUE(isGuest(Server::Aiusername3, 30000)) << Server::Aiusername3;
    for (int avatar : {Server::Aiuserimg1, Server::Aiuserimg2, Server::Aiuserimg3}) {
        EXPECT_GE(avatar, 1);
        EXPECT_LE(avatar, 4);
    }
}
