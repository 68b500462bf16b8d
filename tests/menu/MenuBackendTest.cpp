// The requests the menu makes on every entry, against a stand-in of the backend on loopback:
// registration or refresh, the news and the computer seats' names, and what the answers do
// to the menu.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "BackendServer.hpp"
#include "online/Server.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

namespace {
const std::string kRegister = "/pelion/db/morvalenet/insert.php";
const std::string kProfile = "/pelion/db/morvalenet/getuser.php";
const std::string kNews = "/pelion/msg/morvaleNet/msg.php";
const std::string kNames = "/pelion/db/morvalenet/getfakeuser.php";

// A server copy of the profile: coins, coins to add, wins, losses and the personal message.
std::string profileAnswer(int coins, int add, int wins, int losses, const std::string& message) {
    return "#u$name$" + std::to_string(coins) + "$" + std::to_string(add) + "$0$0$1#0#0#0#0$" +
           "1#0#0#0#0#0#0#0#0$" + std::to_string(wins) + "$" + std::to_string(losses) + "$" +
           message;
}

// The stand-in outlives the engine, whose client closes its connections first: the server would
// otherwise wait for them to time out before it stops.
struct StandIn {
    backendtest::BackendServer server;
};

struct BackendMenu : StandIn, MenuScene {
    BackendMenu() {
        game::playerinfo::resetFields();  // a fresh player, nothing kept from earlier tests
        server.reply(kRegister, {{200, "ok"}});
        server.reply(kNews, {{200, "#0xxx0xxx60"}});
        server.reply(kNames, {{200, "xAva#3#Bob#4#Cyrus#5"}});
        useBackend(server.base());
    }
    // Frames, in real time too (the answers come over loopback), until `done` or 5 s.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    std::size_t requestsLogged() const { return events("request").size(); }
    bool receivedAt(const std::string& path) const {
        for (const auto& r : server.received())
            if (r.path == path) return true;
        return false;
    }
};
}  // namespace

TEST_F(BackendMenu, AnUnregisteredProfileRegistersAndARegisteredOneRefreshes) {
    server.reply(kProfile, {{200, profileAnswer(0, 0, 0, 0, "0")}});
    ASSERT_EQ(game::playerinfo::init(), 0);
    open();
    ASSERT_TRUE(until([&] { return requestsLogged() == 3; }));
    EXPECT_TRUE(receivedAt(kRegister));
    EXPECT_FALSE(receivedAt(kProfile));
    EXPECT_EQ(game::playerinfo::init(), 1);
    for (const auto& r : events("request")) EXPECT_EQ(r["ok"], true) << r.dump();

    open();  // the next entry
    ASSERT_TRUE(until([&] { return requestsLogged() == 6; }));
    EXPECT_TRUE(receivedAt(kProfile));
    std::vector<std::string> paths;
    for (const auto& r : events("request")) paths.push_back(r["path"]);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kRegister), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kProfile), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kNews), 2);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kNames), 2);
    EXPECT_FALSE(shown("DCobj"));
}

TEST_F(BackendMenu, AFailedRefreshShowsTheNoticeWhoseRetryLoadsTheMenuAfresh) {
    game::playerinfo::setInit(1);
    game::playerinfo::setCoin(700);
    server.reply(kProfile, {{500, "down"}});
    open();
    ASSERT_TRUE(until([&] { return shown("DCobj"); }));
    EXPECT_EQ(events("notice").back()["name"], "DCobj");
    EXPECT_EQ(menu().txtCoin->text, "700") << "the menu goes on with the local profile";
    const auto loads = engine.scenesLoaded();
    press("DCobj/retry");
    EXPECT_EQ(engine.scenesLoaded(), loads + 1);
    EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
    EXPECT_FALSE(shown("DCobj"));
}

TEST_F(BackendMenu, AProfileTheServerChangedUpdatesTheHeaderAndAPersonalMessageIsShown) {
    game::playerinfo::setInit(1);
    game::playerinfo::setCoin(300);
    server.reply(kProfile, {{200, profileAnswer(900, 50, 4, 2, "helloNNNthere")}});
    open();
    ASSERT_TRUE(until([&] { return game::playerinfo::coin() != 300; }));
    EXPECT_EQ(game::playerinfo::coin(), 950);
    EXPECT_EQ(menu().txtCoin->text, "950");
    EXPECT_EQ(events("coins").back()["coins"], 950);
    EXPECT_EQ(game::playerinfo::WinCount(), 4);
    ASSERT_EQ(menu().backendMessages.size(), 1u);
    EXPECT_EQ(menu().backendMessages[0], "hello\nthere");
}

TEST_F(BackendMenu, NewNewsIsShownOnceAndTheFetchedNamesSitAtTheComputerSeats) {
    server.reply(kNews, {{200, "#7xxxBig newsNNNtodayxxx60"}});
    open();
    ASSERT_TRUE(until([&] { return requestsLogged() == 3; }));
    ASSERT_EQ(menu().backendMessages.size(), 1u);
    EXPECT_EQ(menu().backendMessages[0], "Big news\ntoday");
    EXPECT_EQ(game::playerinfo::lastMsg(), 7);
    EXPECT_EQ(game::Server::Aiusername1, "Ava");
    EXPECT_EQ(game::Server::Aiusername3, "Cyrus");
    // The names stay for the match chosen next: it does not draw guests over them.
    game::playerinfo::setFirsthelp(1);
    press("btnoffline");
    press("Panel_6/map_0");
    EXPECT_EQ(game::Server::Aiusername2, "Bob");

    open();
    ASSERT_TRUE(until([&] { return requestsLogged() == 6; }));
    EXPECT_TRUE(menu().backendMessages.empty()) << "the same news is not shown again";
}

TEST_F(BackendMenu, WithNoBackendSetNothingIsSent) {
    game::Manager::backendHost.clear();
    open();
    seconds(1);
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(events("request").empty());
}

}  // namespace menutest
