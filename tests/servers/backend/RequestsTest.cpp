#include <set>

#include "BackendFixture.hpp"

namespace backendtest {
namespace {

class RequestsTest : public BackendTest {};
INSTANTIATE_STORES(RequestsTest);

// Profile answer fields the game reads.
constexpr int kCoinsField = 2, kCoinsToAddField = 3, kAvatarsField = 6, kDiceField = 7,
              kWinsField = 8, kLossesField = 9, kMessageField = 10;

TEST_P(RequestsTest, EveryPathAnswersItsGoodForm) {
    registerPlayer("p1", "Ana");
    const Fields date = {{"id", "p1"}, {"lstdate", "2026/12/25"}};
    const Fields whole = {
        {"id", "p1"},           {"name", "Ana"},       {"av", "2"}, {"coin", "300"}, {"dice", "1"},
        {"crd", "0"},           {"lvl", "0"},          {"xp", "0"}, {"wn", "4"},     {"ls", "0"},
        {"dice_un", "1#1#0#0"}, {"av_un", "1#0#1#0#0"}};
    struct Case {
        std::string path;
        Fields fields;
    };
    const std::vector<Case> cases = {
        {kCheckIn, date},
        {kRegister, {{"id", "p2"}, {"name", "Bo"}, {"fDate", "2026/12/25"}}},
        {kProfile, {{"id", "p1"}}},
        {kNews, {}},
        {kFakeMenu, date},
        {kFakeMatch, date},
        {kAssets,
         {{"id", "p1"},
          {"coin", "250"},
          {"av", "1"},
          {"dc", "0"},
          {"unav", "1#1#0#0#0"},
          {"undc", "1#0#0#0"}}},
        {kCoins, {{"id", "p1"}, {"coin", "400"}, {"wn", "1"}, {"ls", "2"}}},
        {kRename, {{"id", "p1"}, {"name", "Anna"}}},
        {kReport,
         {{"id", "p1"},
          {"name", "Anna"},
          {"date", "2026/12/25"},
          {"time", "07:59:00"},
          {"err", "the dice froze"}}},
        {kNameCheck, {{"id", "p1"}, {"name", "Anna"}}},
        {kWholeProfile, whole},
        {kOldWholeProfile, whole},
    };
    for (const Case& c : cases) {
        Reply r = send(c.path, c.fields);
        EXPECT_EQ(r.status, 200) << c.path << ": " << r.body;
    }
}

TEST_P(RequestsTest, ARegisteredPlayerStartsAsANewProfileDoes) {
    registerPlayer("mrv-20261225-1", "Ana");
    std::vector<std::string> f = profile("mrv-20261225-1");
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[0], "mrv-20261225-1");
    EXPECT_EQ(f[1], "Ana");
    EXPECT_EQ(f[kCoinsField], "300");
    EXPECT_EQ(f[kCoinsToAddField], "0");
    EXPECT_EQ(f[kAvatarsField], "1#0#0#0#0");
    EXPECT_EQ(f[kDiceField], "1#0#0#0");
    EXPECT_EQ(f[kWinsField], "0");
    EXPECT_EQ(f[kLossesField], "0");
    EXPECT_EQ(f[kMessageField], "0");

    // A repeated registration (its first answer lost) keeps what is stored.
    ASSERT_EQ(
        send(kCoins, {{"id", "mrv-20261225-1"}, {"coin", "900"}, {"wn", "0"}, {"ls", "0"}}).status,
        200);
    registerPlayer("mrv-20261225-1", "Other");
    f = profile("mrv-20261225-1");
    EXPECT_EQ(f[1], "Ana");
    EXPECT_EQ(f[kCoinsField], "900");
}

TEST_P(RequestsTest, CoinAndAssetUpdatesShowInTheProfile) {
    registerPlayer("p", "Ana");
    Reply coins = send(kCoins, {{"id", "p"}, {"coin", "-20"}, {"wn", "7"}, {"ls", "3"}});
    EXPECT_EQ(coins.body, "ok");
    std::vector<std::string> f = profile("p");
    EXPECT_EQ(f[kCoinsField], "-20");
    EXPECT_EQ(f[kWinsField], "7");
    EXPECT_EQ(f[kLossesField], "3");

    Reply assets = send(kAssets, {{"id", "p"},
                                  {"coin", "150"},
                                  {"av", "3"},
                                  {"dc", "2"},
                                  {"unav", "1#0#0#1#0#0#0#0#0#0#0#0#0#0#0#0#0#0"},
                                  {"undc", "1#0#1#0#0#0#0#0#0#"}});
    EXPECT_EQ(assets.body, "ok");
    f = profile("p");
    EXPECT_EQ(f[kCoinsField], "150");
    EXPECT_EQ(f[4], "3");
    EXPECT_EQ(f[5], "2");
    EXPECT_EQ(f[kAvatarsField], "1#0#0#1#0#0#0#0#0#0#0#0#0#0#0#0#0#0");
    EXPECT_EQ(f[kDiceField], "1#0#1#0#0#0#0#0#0#");
    EXPECT_EQ(f[kWinsField], "7");
}

TEST_P(RequestsTest, WholeProfileUpdatesCreateOrUpdateAndKeepTheLosses) {
    for (const std::string& path : {kWholeProfile, kOldWholeProfile}) {
        std::string id = "whole" + path;
        Fields whole = {{"id", id},
                        {"name", "Cyd"},
                        {"av", "5"},
                        {"coin", "1234"},
                        {"dice", "2"},
                        {"crd", "0"},
                        {"lvl", "0"},
                        {"xp", "0"},
                        {"wn", "9"},
                        {"ls", "0"},
                        {"dice_un", "1#0#1#0"},
                        {"crd_un", "0"},
                        {"av_un", "1#0#0#0#0#1"}};
        ASSERT_EQ(send(path, whole).status, 200) << path;
        std::vector<std::string> f = profile(id);
        ASSERT_EQ(f.size(), 11u) << path;
        EXPECT_EQ(f[1], "Cyd");
        EXPECT_EQ(f[kCoinsField], "1234");
        EXPECT_EQ(f[4], "5");
        EXPECT_EQ(f[5], "2");
        EXPECT_EQ(f[kAvatarsField], "1#0#0#0#0#1");
        EXPECT_EQ(f[kDiceField], "1#0#1#0");
        EXPECT_EQ(f[kWinsField], "9");

        ASSERT_EQ(send(kCoins, {{"id", id}, {"coin", "1234"}, {"wn", "9"}, {"ls", "4"}}).status,
                  200);
        ASSERT_EQ(send(path, whole).status, 200);
        EXPECT_EQ(profile(id)[kLossesField], "4") << "the losses only travel in coin updates";
    }
}

TEST_P(RequestsTest, ARenamedPlayersNameIsTakenForOthersButNotForThemselves) {
    registerPlayer("a", "Ana");
    registerPlayer("b", "Bo");
    EXPECT_EQ(send(kNameCheck, {{"id", "b"}, {"name", "Zed"}}).body.size(), 2u) << "free";
    ASSERT_EQ(send(kRename, {{"id", "a"}, {"name", "Zed"}}).body, "ok");
    EXPECT_EQ(profile("a")[1], "Zed");
    EXPECT_GT(send(kNameCheck, {{"id", "b"}, {"name", "Zed"}}).body.size(), 2u) << "taken";
    EXPECT_LE(send(kNameCheck, {{"id", "a"}, {"name", "Zed"}}).body.size(), 2u) << "own name";
    EXPECT_LE(send(kNameCheck, {{"id", "b"}, {"name", "zed"}}).body.size(), 2u) << "exact bytes";
    EXPECT_LE(send(kNameCheck, {{"id", "b"}, {"name", "Ana"}}).body.size(), 2u) << "old name";
}

TEST_P(RequestsTest, AGiftIsAddedAtTheNextProfileReadOnly) {
    registerPlayer("p", "Ana");
    CommandResult g = command({"gift", "p", "50"});
    ASSERT_EQ(g.exitCode, 0) << g.err;
    std::vector<std::string> f = profile("p");
    EXPECT_EQ(f[kCoinsToAddField], "50");
    EXPECT_EQ(f[kCoinsField], "300") << "the game adds the gift and reports its coins itself";
    EXPECT_EQ(profile("p")[kCoinsToAddField], "0");

    EXPECT_EQ(command({"gift", "nobody", "50"}).exitCode, 1);
    EXPECT_EQ(rows("users"), 1);
}

TEST_P(RequestsTest, TheNewestNewsIsServedWithLineBreaksAsNNN) {
    Reply none = send(kNews, {});
    EXPECT_EQ(none.body, "n0xxxxxx0") << "number 0 is never newer than what the game showed";

    ASSERT_EQ(command({"news", "add", "--text", "first"}).exitCode, 0);
    CommandResult second = command({"news", "add", "--text", "two\nlines", "--version", "61"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    Reply news = send(kNews, {});
    EXPECT_EQ(news.body, "n2xxxtwoNNNlinesxxx61");

    // Texts that would not split back into number, text and version are refused.
    for (const char* text : {"axxxb", "ends in x", "xxx"}) {
        CommandResult bad = command({"news", "add", "--text", text});
        EXPECT_EQ(bad.exitCode, 1) << text;
    }
    EXPECT_EQ(rows("news"), 2);
    CommandResult startsWithX = command({"news", "add", "--text", "xmas"});
    EXPECT_EQ(startsWithX.exitCode, 0);
    EXPECT_EQ(send(kNews, {}).body, "n3xxxxmasxxx60");
}

TEST_P(RequestsTest, ComputerSeatsAreThreeDistinctNamesWithAvatars) {
    // A player carrying one of the seed names never gets it for a computer seat.
    registerPlayer("p", "Nima");
    for (int round = 0; round < 20; ++round) {
        const std::string& path = round % 2 ? kFakeMenu : kFakeMatch;
        Reply r = send(path, {{"id", "p"}, {"lstdate", "2026/12/25"}});
        ASSERT_EQ(r.status, 200);
        ASSERT_GT(r.body.size(), 1u);
        // The game's reading: split at "#", the first field without its first character.
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t at; (at = r.body.find('#', start)) != std::string::npos; start = at + 1)
            f.push_back(r.body.substr(start, at - start));
        f.push_back(r.body.substr(start));
        ASSERT_EQ(f.size(), 6u) << r.body;
        f[0].erase(0, 1);
        std::set<std::string> names;
        for (int i = 0; i < 6; i += 2) {
            EXPECT_GE(f[i].size(), 2u) << r.body;
            EXPECT_NE(f[i], "Nima");
            names.insert(f[i]);
            int avatar = std::stoi(f[i + 1]);
            EXPECT_GE(avatar, 1);
            EXPECT_LE(avatar, 18);
        }
        EXPECT_EQ(names.size(), 3u) << r.body;
    }
}

TEST_P(RequestsTest, UnknownPlayersChangeNothingAndGetAnEmptyProfile) {
    Reply r = send(kProfile, {{"id", "ghost"}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "") << "the game takes an empty answer as nothing to change";
    // The startup check-in must pass even before the player is registered.
    EXPECT_EQ(send(kCheckIn, {{"id", "ghost"}, {"lstdate", "2026/12/25"}}).status, 200);
    EXPECT_EQ(send(kCoins, {{"id", "ghost"}, {"coin", "5"}, {"wn", "0"}, {"ls", "0"}}).body,
              "unknown id");
    EXPECT_EQ(send(kRename, {{"id", "ghost"}, {"name", "G"}}).body, "unknown id");
    EXPECT_EQ(rows("users"), 0);
}

TEST_P(RequestsTest, CheckInRecordsTheLastVisit) {
    registerPlayer("p", "Ana");
    ASSERT_EQ(send(kCheckIn, {{"id", "p"}, {"lstdate", "2027/01/02"}}).body, "ok");
    EXPECT_EQ(column("SELECT last_visit FROM users"), std::vector<std::string>{"2027/01/02"});
    EXPECT_EQ(column("SELECT first_visit FROM users"), std::vector<std::string>{"2026/12/25"});
}

TEST_P(RequestsTest, ProblemReportsAreKeptAndListedWithControlBytesEscaped) {
    ASSERT_EQ(send(kReport, {{"id", "p"},
                             {"name", "Ana"},
                             {"date", "2026/12/25"},
                             {"time", "08:01:02"},
                             {"err", "dice\x1b[2J stuck\nagain"}})
                  .status,
              200);
    CommandResult listed = command({"reports"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("2026/12/25 08:01:02 id=p name=Ana"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("dice\\x1b[2J stuck\\x0aagain"), std::string::npos) << listed.out;
    EXPECT_EQ(column("SELECT text FROM reports"),
              std::vector<std::string>{"dice\x1b[2J stuck\nagain"});
}

TEST_P(RequestsTest, TheProbePageIsThereAndUnknownPathsAreNot) {
    EXPECT_EQ(get(server_->port(), "/probe").status, 200);
    EXPECT_EQ(get(server_->port(), "/nothing").status, 404);
    EXPECT_EQ(send("/pelion/db/morvalenet/getuserXphp", {{"id", "p"}}).status, 404)
        << "the dot in a path is a dot";
    EXPECT_EQ(get(server_->port(), kProfile).status, 404) << "the game only posts";
}

}  // namespace
}  // namespace backendtest
