/*
 * Runs the backend routines over real HTTP against servers in this process and checks what was
 * posted, what changed in the profile or seat table, and what the callbacks or status objects were
 * told. A test first queues replies for a path, then starts a routine, mostly on a scene object,
 * and steps frames until it has ended or done enough, so the routine, the curl client and the
 * server thread all take part. Replies must be queued before the routine starts, since a path
 * without any answers 404. Request dates come from the engine's clock, which the fixture fixes.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "BackendServer.hpp"
#include "ProfileFixture.hpp"
#include "engine/core/Component.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "net/LoopbackServer.hpp"
#include "profile/backend/BackendRoutines.hpp"
#include "support/EngineFixture.hpp"

using namespace game::backend;
using backendtest::Reply;
using game::playerinfo;
using game::Server;

namespace {

const std::string kDb = "/pelion/db/morvalenet/";

// The scene object that owns the requests, as the startup scene or the menu would.
class Owner : public engine::Component {};

// Takes ProfileSandbox rather than ProfileFixture because the latter also derives from
// testing::Test, which EngineFixture already brings in; two copies of that base would not work
// with TEST_F.
struct RoutinesTest : enginetest::EngineFixture, backendtest::ProfileSandbox {
    backendtest::BackendServer backend;
    backendtest::BackendServer oldHost;
    Owner* owner = nullptr;

    RoutinesTest() {
        engine.setHttp(engine::makeCurlHttp({}));
        engine.clock().set(backendtest::kNow, 0);
        engine.random().reseed(5);
        // The scene owns the component, so this pointer is good only until another scene is
        // loaded.
        owner = &scene->create("owner").addComponent<Owner>();
        playerinfo::setUserid("mrv-1");
        playerinfo::setUsername("Sara");
    }
    // The client's kept-alive connections close before the server stops.
    ~RoutinesTest() override { engine.setHttp(nullptr); }

    // Until the routine has ended.
    void run(engine::Routine routine) {
        const engine::RoutineHandle handle = owner->startRoutine(std::move(routine));
        framesUntil([&] { return !scene->scheduler().isRunning(handle); });
        // A failed assertion here returns from this helper only; the test that called it goes on
        // with its own checks.
        ASSERT_FALSE(scene->scheduler().isRunning(handle)) << "the routine did not end in 10 s";
    }
    std::string refusingBase() {
        const std::string url = refusing.url();
        return url.substr(0, url.size() - std::string("/page").size());
    }
    nettest::RefusingPort refusing;
};

const std::string kProfileAnswer =
    "x"
    "mrv-1$Sara$500$50$4$5$1#1#0#$1#0#0$12$7$hiNNNyou";

}  // namespace

TEST_F(RoutinesTest, TheCheckInRetriesEveryTwoSecondsUntilTheBackendAnswers) {
    backend.reply(kDb + "updateuserdate.php", {{500, "down"}, {500, "down"}, {200, "ok"}});
    std::vector<double> failures;
    std::vector<std::string> errors;
    bool succeeded = false;
    double succeededAt = -1;
    owner->startRoutine(checkIn(
        engine.http(), engine.clock(), backend.base(),
        [&](const std::string& error) {
            errors.push_back(error);
            failures.push_back(engine.time().time());
        },
        [&] {
            succeeded = true;
            succeededAt = engine.time().time();
        }));
    framesUntil([&] { return succeeded; });
    ASSERT_TRUE(succeeded);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "HTTP 500");
    // Only the lower bound is checked, since the time of the request itself adds to the pause;
    // 1e-6 absorbs rounding in the summed frame times.
    EXPECT_GE(failures[1] - failures[0], 2.0 - 1e-6);
    EXPECT_GE(succeededAt - failures[1], 2.0 - 1e-6);
    const auto received = backend.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].path, kDb + "updateuserdate.php");
    EXPECT_EQ(received[2].body, "id=mrv-1&lstdate=2024%2F01%2F31");
}

TEST_F(RoutinesTest, TheCheckInKeepsTryingWhileTheConnectionIsRefused) {
    int failures = 0;
    bool succeeded = false;
    // Started directly instead of through run(), which waits for an end that does not come while
    // the connection is refused.
    owner->startRoutine(checkIn(
        engine.http(), engine.clock(), refusingBase(), [&](const std::string&) { ++failures; },
        [&] { succeeded = true; }));
    framesUntil([&] { return failures >= 3; });
    EXPECT_GE(failures, 3);
    EXPECT_FALSE(succeeded);
}

TEST_F(RoutinesTest, ARefreshTakesOverTheLargerServerValues) {
    backend.reply(kDb + "getuser.php", {{200, kProfileAnswer}});
    std::string message;
    bool changed = false, disconnected = false;
    run(refreshProfile(engine.http(), backend.base(),
                       {[&] { disconnected = true; }, [&](const std::string& t) { message = t; },
                        [&] { changed = true; }}));
    // 500 and 50 from the answer add up to 550, which beats the 300 a fresh profile holds.
    EXPECT_EQ(playerinfo::coin(), 550);
    // The answer's avatar list owns two entries and is taken over without its closing "#"; its
    // dice list owns one, no more than the profile's own 1#0#0#0, which stays.
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#1#0");
    EXPECT_EQ(playerinfo::dice_unlock(), "1#0#0#0");
    EXPECT_EQ(playerinfo::WinCount(), 12);
    EXPECT_EQ(playerinfo::LoseCount(), 7);
    EXPECT_EQ(message, "hi\nyou");
    EXPECT_TRUE(changed);
    EXPECT_FALSE(disconnected);
    ASSERT_EQ(backend.received().size(), 1u);
    EXPECT_EQ(backend.received()[0].body, "id=mrv-1");
}

TEST_F(RoutinesTest, AFailedOrUnreadableRefreshLeavesTheProfileAlone) {
    // The status decides before the body: the 500 carries a perfectly good profile and still
    // counts as a disconnection, while an unreadable answer with status 200 does not. The last
    // case keeps 20 characters, "xmrv-1$Sara$500$50$4", so both coin numbers are whole and still
    // nothing may be taken over.
    struct Case {
        const char* what;
        Reply reply;
        bool disconnected;
    } cases[] = {
        {"HTTP 500", {500, kProfileAnswer}, true},
        {"empty", {200, ""}, false},
        {"garbled",
         {200,
          "x"
          "mrv-1$Sara$lots$50$4$5$1#1#0#$1#0#0$12$7$0"},
         false},
        {"cut short", {200, kProfileAnswer.substr(0, 20)}, false},
    };
    for (const Case& c : cases) {
        backend.reply(kDb + "getuser.php", {c.reply});
        bool disconnected = false, changed = false, message = false;
        run(refreshProfile(engine.http(), backend.base(),
                           {[&] { disconnected = true; },
                            [&](const std::string&) { message = true; }, [&] { changed = true; }}));
        EXPECT_EQ(disconnected, c.disconnected) << c.what;
        EXPECT_FALSE(changed) << c.what;
        EXPECT_FALSE(message) << c.what;
        EXPECT_EQ(playerinfo::coin(), 300) << c.what;
        // Comparing with 300 alone would miss a needless save; the absent key shows that the coins
        // were not written at all.
        EXPECT_FALSE(store.hasKey("ovk_morvale_coin")) << c.what;
        EXPECT_EQ(playerinfo::WinCount(), 0) << c.what;
    }
}

TEST_F(RoutinesTest, ARefusedRefreshShowsTheDisconnection) {
    bool disconnected = false;
    run(refreshProfile(engine.http(), refusingBase(), {[&] { disconnected = true; }, {}, {}}));
    EXPECT_TRUE(disconnected);
    EXPECT_EQ(playerinfo::coin(), 300);
}

TEST_F(RoutinesTest, RegistrationCountsOnlyOnceTheBackendAnswered) {
    backend.reply(kDb + "insert.php", {{500, ""}, {200, "1"}});
    run(registerProfile(engine.http(), engine.clock(), backend.base()));
    // The 500 leaves the profile unregistered, so a second run can try again; that one gets the
    // next reply in the queue.
    EXPECT_EQ(playerinfo::init(), 0);
    run(registerProfile(engine.http(), engine.clock(), backend.base()));
    EXPECT_EQ(playerinfo::init(), 1);
    EXPECT_EQ(backend.received().back().body, "id=mrv-1&name=Sara&fDate=2024%2F01%2F31");
}

TEST_F(RoutinesTest, TheNewsIsShownOnceAndAFailureShowsNothing) {
    // Starting at 5 makes message 7 new. The second fetch gets the same reply and shows nothing,
    // because 7 is by then the last one shown.
    playerinfo::setLastMsg(5);
    backend.reply("/pelion/msg/morvaleNet/msg.php", {{200, "!7xxxnewNNNmapxxx60"}});
    std::vector<std::string> shown;
    auto show = [&](const std::string& text) { shown.push_back(text); };
    run(fetchNews(engine.http(), backend.base(), show));
    run(fetchNews(engine.http(), backend.base(), show));
    backend.reply("/pelion/msg/morvaleNet/msg.php", {{500, "!8xxxbrokenxxx60"}});
    run(fetchNews(engine.http(), backend.base(), show));
    backend.reply("/pelion/msg/morvaleNet/msg.php", {{200, "!9xxxno version"}});
    run(fetchNews(engine.http(), backend.base(), show));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "new\nmap");
    // Neither 8, sent with a 500, nor 9, which lacks its closing field, may be recorded, or a
    // later proper message with that number would not be shown.
    EXPECT_EQ(playerinfo::lastMsg(), 7);
    EXPECT_EQ(backend.received()[0].body, "");
}

TEST_F(RoutinesTest, FetchedNamesReachTheSeatTable) {
    backend.reply("/pelion/db/pelion/getfakeuser.php", {{200, "*Omid#2#Lea#-1#Nima#3"}});
    run(fetchFakeUsers(engine.http(), engine.random(), backend.base(),
                       getfakeMatchForm(engine.clock().nowUtc())));
    EXPECT_EQ(Server::Aiusername1, "Omid");
    EXPECT_EQ(Server::Aiusername2, "Lea");
    EXPECT_EQ(Server::Aiusername3, "Nima");
    EXPECT_EQ(Server::Aiuserimg1, 2);
    // Lea came with -1, no avatar, so one from 1 to 4 is drawn; the other two keep theirs.
    EXPECT_GE(Server::Aiuserimg2, 1);
    EXPECT_LE(Server::Aiuserimg2, 4);
    EXPECT_EQ(Server::Aiuserimg3, 3);
    EXPECT_EQ(backend.received()[0].body, "id=mrv-1&lstdate=2024%2F01%2F31");
}

TEST_F(RoutinesTest, TheFakeUserRequestWaitsItsMomentBeforeItGoesOut) {
    backend.reply(kDb + "getfakeuser.php", {{200, "*Omid#2#Lea#1#Nima#3"}});
    owner->startRoutine(fetchFakeUsers(engine.http(), engine.random(), backend.base(),
                                       getfakeMenuForm(engine.clock().nowUtc())));
    frames(1);  // 1/60 s: not yet
    // Gives a request that went out too early the time to reach the server; without it an empty
    // list would prove little about the wait.
    engine.http().wait(0.2);
    EXPECT_TRUE(backend.received().empty());
    framesUntil([&] { return Server::Aiusername1 == "Omid"; });
    EXPECT_EQ(Server::Aiusername1, "Omid");
}

TEST_F(RoutinesTest, AFailedOrUnusableFakeUserAnswerSeatsGuests) {
    // The 500 carries a usable answer, so its status alone must cause the fallback. A name is
    // refused if it is the player's own, a repeat, or a single character, and one bad entry is
    // enough to drop all three.
    struct Case {
        const char* what;
        Reply reply;
    } cases[] = {
        {"HTTP 500", {500, "*Omid#2#Lea#1#Nima#3"}},
        {"no separator", {200, "*Omid"}},
        {"the player's own name", {200, "*Omid#2#Sara#1#Nima#3"}},
        {"a name twice", {200, "*Omid#2#Omid#1#Nima#3"}},
        {"a name too short", {200, "*O#2#Lea#1#Nima#3"}},
        {"an avatar not a number", {200, "*Omid#two#Lea#1#Nima#3"}},
    };
    for (const Case& c : cases) {
        backend.reply(kDb + "getfakeuser.php", {c.reply});
        run(fetchFakeUsers(engine.http(), engine.random(), backend.base(),
                           getfakeMenuForm(engine.clock().nowUtc())));
        EXPECT_EQ(Server::Aiusername1.rfind("guest-", 0), 0u) << c.what << Server::Aiusername1;
        EXPECT_EQ(Server::Aiusername2.rfind("guest-", 0), 0u) << c.what << Server::Aiusername2;
        EXPECT_EQ(Server::Aiusername3.rfind("guest-", 0), 0u) << c.what << Server::Aiusername3;
    }
    // The last case left a guest name here, which would pass the next check even if the refused
    // request had seated nobody.
    Server::Aiusername1.clear();
    run(fetchFakeUsers(engine.http(), engine.random(), refusingBase(),
                       getfakeMenuForm(engine.clock().nowUtc())));
    EXPECT_EQ(Server::Aiusername1.rfind("guest-", 0), 0u) << "refused: " << Server::Aiusername1;
}

TEST_F(RoutinesTest, AnUpdateSentAndForgottenArrivesAfterItsSceneIsGone) {
    backend.reply(kDb + "morvsetcoin.php", {{200, ""}});
    playerinfo::setCoin(1150);
    // Takes no scene object to run on, unlike the routines started through the owner, so unloading
    // the scene does not stop it.
    sendAndForget(engine.http(), backend.base(), setCoinForm());
    engine.loadScene("Other");
    // Both conditions are needed: the client may be idle before anything has gone out, and the
    // server notes a request before its reply has got back.
    framesUntil([&] { return !engine.http().busy() && !backend.received().empty(); });
    ASSERT_EQ(backend.received().size(), 1u);
    EXPECT_EQ(backend.received()[0].path, kDb + "morvsetcoin.php");
    EXPECT_EQ(backend.received()[0].body, "id=mrv-1&coin=1150&wn=0&ls=0");
}

TEST_F(RoutinesTest, AFreeNameIsCheckedThenStoredOnTheBackendAndInTheProfile) {
    backend.reply(kDb + "checkusername.php", {{200, "0"}});
    backend.reply(kDb + "updateusername.php", {{200, "ok"}});
    NameStatus status{NameStatus::kChecking, ""};
    run(checkName(engine.http(), backend.base(), "Omid", status));
    EXPECT_EQ(playerinfo::username(), "Omid");
    EXPECT_EQ(status.done, "done");
    const auto received = backend.received();
    ASSERT_EQ(received.size(), 2u);
    // The order matters: the name goes to the backend only after the check has answered "0" for
    // free, and a failed update must leave the profile's name as it was.
    EXPECT_EQ(received[1].path, kDb + "updateusername.php");
    EXPECT_EQ(received[1].body, "id=mrv-1&name=Omid");
}

TEST_F(RoutinesTest, ATakenNameIsReportedAndAFailedChangeSaysError) {
    backend.reply(kDb + "checkusername.php", {{200, "taken"}});
    NameStatus status{NameStatus::kChecking, ""};
    run(checkName(engine.http(), backend.base(), "Omid", status));
    EXPECT_EQ(status.userexist, "user name exist");
    EXPECT_EQ(playerinfo::username(), "Sara");
    EXPECT_EQ(backend.received().size(), 1u) << "no change after a taken name";

    backend.reply(kDb + "updateusername.php", {{500, ""}});
    // A new status, since the first half left its text in userexist, the field that the failure is
    // reported in as well.
    status = {NameStatus::kChecking, ""};
    run(changeName(engine.http(), backend.base(), "Omid", status));
    EXPECT_EQ(status.done, "");
    EXPECT_EQ(status.userexist, "error");
    EXPECT_EQ(playerinfo::username(), "Sara");
}

TEST_F(RoutinesTest, AProblemReportGoesOutCleaned) {
    backend.reply(kDb + "morvsenderror.php", {{200, ""}});
    std::string report = "SELECT Sound Broken";
    ProblemStatus status;
    run(sendProblemReport(engine.http(), engine.clock(), backend.base(), report, status));
    // The caller's string is cleaned in place: the keyword goes, the rest becomes lower case, and
    // the space after the keyword stays, which is why the posted text starts with "+".
    EXPECT_EQ(report, " sound broken");
    EXPECT_TRUE(status.problemsended);
    EXPECT_EQ(status.problemstat, "");
    EXPECT_EQ(backend.received()[0].body,
              "id=mrv-1&name=Sara&date=2024%2F01%2F31&time=23%3A30%3A05&err=+sound+broken");

    backend.reply(kDb + "morvsenderror.php", {{500, ""}});
    status = {};
    run(sendProblemReport(engine.http(), engine.clock(), backend.base(), report, status));
    EXPECT_EQ(status.problemstat, "error");
    EXPECT_FALSE(status.problemsended);
}

TEST_F(RoutinesTest, AWholeProfileUpdateRegistersTheProfileOnEitherHost) {
    oldHost.reply("/db/morvale/updateuser.php", {{500, ""}, {200, ""}});
    run(sendWholeProfile(engine.http(), oldHost.base(), updateuserWinLoseForm()));
    EXPECT_EQ(playerinfo::init(), 0);
    run(sendWholeProfile(engine.http(), oldHost.base(), updateuserWinLoseForm()));
    EXPECT_EQ(playerinfo::init(), 1);
    ASSERT_EQ(oldHost.received().size(), 2u);
    // %23 is the encoded "#", so a fresh profile's lists read 1#0#0#0 for dice and 1#0#0#0#0 for
    // avatars.
    EXPECT_EQ(oldHost.received()[1].body,
              "id=mrv-1&name=Sara&av=0&coin=300&dice=0&crd=0&lvl=0&xp=0&wn=0&ls=0"
              "&dice_un=1%230%230%230&av_un=1%230%230%230%230");
    EXPECT_TRUE(backend.received().empty()) << "the older host only";
}

TEST_F(RoutinesTest, AProfileUpdateUnderAGivenNameLeavesTheProfilesNameAlone) {
    backend.reply(kDb + "updateuser.php", {{200, ""}});
    NameStatus status{NameStatus::kChecking, ""};
    run(sendNamedProfile(engine.http(), backend.base(), "Omid", status));
    EXPECT_EQ(status.done, "done");
    EXPECT_EQ(playerinfo::username(), "Sara");
    // Unlike sendWholeProfile, a success here does not mark the profile as registered.
    EXPECT_EQ(playerinfo::init(), 0);
    ASSERT_EQ(backend.received().size(), 1u);
    EXPECT_NE(backend.received()[0].body.find("&name=Omid&"), std::string::npos);
    EXPECT_NE(backend.received()[0].body.find("&crd_un=0&av_un="), std::string::npos);
}
