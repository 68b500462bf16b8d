/*
 * Feeds damaged and random backend answers to the parsers and to the code that applies them, and
 * checks that the profile and the seat table keep their rules. A seeded generator makes a few
 * edits to one good answer per round. The profile and news tests then compare the state with a
 * snapshot taken just before, and that state carries over from round to round. The last test asks
 * no more than that the parsers return on random bytes.
 */
#include <gtest/gtest.h>

#include <random>

#include "ProfileFixture.hpp"
#include "profile/backend/BackendEffects.hpp"
#include "profile/backend/FakeUsers.hpp"

using namespace game::backend;
using game::playerinfo;
using game::Server;

namespace {

// Mangles a good answer the ways a broken backend or a cut connection would: bytes changed,
// dropped, doubled, separators and NULs put in, the end cut off.
class Mangler {
public:
    explicit Mangler(unsigned seed) : random_(seed) {}

    // Works on its own copy, so the caller's good text stays whole. The edits add up, and a draw
    // of 0, one in seven, returns the text as it came.
    std::string operator()(std::string text) {
        const int edits = pick(0, 6);
        for (int i = 0; i < edits; ++i) edit(text);
        return text;
    }

private:
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }
    char anyByte() { return static_cast<char>(pick(0, 255)); }

    void edit(std::string& text) {
        // The long run of nines exceeds a 32-bit int, whose largest value is 2147483647, so number
        // parsing meets overflow as well as bad syntax.
        static const char* pieces[] = {"$",           "#", "xxx", "NNN",           "-1", "0",
                                       "99999999999", "-", " ",   "1#1#1#1#1#1#1", "abc"};
        // May equal the size, one past the last character: inserting there appends, while
        // overwriting and erasing need the checks below. An empty text gets 0, so it can still
        // grow again.
        const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(pick(0, text.size()));
        switch (pick(0, 5)) {
            case 0:
                if (at < text.size()) text[at] = anyByte();
                break;
            case 1:
                if (at < text.size()) text.erase(at, static_cast<std::size_t>(pick(1, 8)));
                break;
            case 2:
                // The count-and-character form is needed: a C string holding just a NUL would
                // insert nothing.
                text.insert(at, 1, '\0');
                break;
            case 3:
                text.insert(at, pieces[pick(0, static_cast<int>(std::size(pieces)) - 1)]);
                break;
            case 4:
                text.resize(at);
                break;
            default:
                text += text.substr(at);
                break;
        }
    }

    std::mt19937 random_;
};

struct FuzzTest : backendtest::ProfileFixture {};

constexpr int kRounds = 4000;

}  // namespace

TEST_F(FuzzTest, NoProfileAnswerLowersAValueOrLeavesABrokenList) {
    Mangler mangle(11);
    const std::string good = "x0$1$500$50$4$5$1#1#0#1#$1#0#1$12$7$helloNNNthere";
    int applied = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::string answer = mangle(good);
        const int coins = playerinfo::coin(), wins = playerinfo::WinCount(),
                  losses = playerinfo::LoseCount();
        const int avatars = countOwned(playerinfo::avatar_unlock()),
                  dice = countOwned(playerinfo::dice_unlock());
        const auto server = parseServerProfile(answer);
        if (!server) continue;
        ++applied;
        mergeServerProfile(*server);
        personalMessage(*server);
        ASSERT_GE(playerinfo::coin(), coins) << answer;
        ASSERT_GE(playerinfo::WinCount(), wins) << answer;
        ASSERT_GE(playerinfo::LoseCount(), losses) << answer;
        ASSERT_GE(countOwned(playerinfo::avatar_unlock()), avatars) << answer;
        ASSERT_GE(countOwned(playerinfo::dice_unlock()), dice) << answer;
        ASSERT_TRUE(isOwnershipList(playerinfo::avatar_unlock())) << answer;
        ASSERT_TRUE(isOwnershipList(playerinfo::dice_unlock())) << answer;
        // Back to a small profile so that later answers can still take something over.
        if (i % 50 == 0) playerinfo::setCoin(300);
    }
    // 4000 / 20 is 200, so at least 201 answers must parse; with fewer, the checks above would
    // hardly have run.
    EXPECT_GT(applied, kRounds / 20) << "the mangling should leave some answers readable";
}

TEST_F(FuzzTest, NoNewsAnswerMovesTheLastShownMessageBack) {
    Mangler mangle(12);
    for (int i = 0; i < kRounds; ++i) {
        const std::string answer = mangle("!7xxxnewsNNNtextxxx60");
        const int last = playerinfo::lastMsg();
        if (const auto news = parseNews(answer)) {
            const auto shown = acceptNews(*news);
            ASSERT_GE(playerinfo::lastMsg(), last) << answer;
            // Both directions count: a message shown without moving the number would come back at
            // the next fetch, and a number moved without showing would lose a message.
            ASSERT_EQ(shown.has_value(), playerinfo::lastMsg() != last) << answer;
        }
        // Without going back to 0 now and then, one accepted large number would keep the ordinary
        // 7 from being new again.
        if (i % 100 == 0) playerinfo::setLastMsg(0);
    }
}

TEST_F(FuzzTest, EveryFakeUserAnswerSeatsThreeDistinctNamesOtherThanThePlayers) {
    Mangler mangle(13);
    engine::Random random(4);
    playerinfo::setUsername("Lea");
    for (int i = 0; i < kRounds; ++i) {
        // Untouched, this answer holds the player's own name, Lea, so its names become usable only
        // after an edit has altered that part.
        const std::string answer = mangle("*Sara#3#Omid#-1#Lea#2");
        const auto users = parseFakeUsers(answer);
        game::prepareComputerIdentities(random, playerinfo::username(), users ? &*users : nullptr);
        const std::string names[] = {Server::Aiusername1, Server::Aiusername2, Server::Aiusername3};
        for (const std::string& name : names) {
            ASSERT_GE(name.size(), 2u) << answer;
            ASSERT_NE(name, "Lea") << answer;
        }
        ASSERT_NE(names[0], names[1]) << answer;
        ASSERT_NE(names[0], names[2]) << answer;
        ASSERT_NE(names[1], names[2]) << answer;
        for (int avatar : {Server::Aiuserimg1, Server::Aiuserimg2, Server::Aiuserimg3})
            ASSERT_NE(avatar, -1) << answer;
    }
}

TEST(FuzzAnswersTest, RandomBytesNeverBreakAParser) {
    std::mt19937 random(14);
    for (int i = 0; i < kRounds; ++i) {
        std::string answer(std::uniform_int_distribution<int>(0, 64)(random), '\0');
        for (char& c : answer)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        parseServerProfile(answer);
        parseNews(answer);
        parseFakeUsers(answer);
        messageText(answer);
        cleanProblemReport(answer);
        nameTaken(answer);
    }
    // Reached only if the calls all returned: an escaping exception would already have failed the
    // test, and a crash would have ended the program.
    SUCCEED() << "no parser crashed or threw on random bytes";
}
