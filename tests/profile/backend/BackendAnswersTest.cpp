/*
 * Checks the functions that turn the backend's plain-text answers into values. Profile, news and
 * fake-user answers each lose their first character and are then cut at a separator: "$", "xxx" or
 * "#". An answer with a missing or unreadable part gives an empty optional, not a partly filled
 * result, so callers have one thing to test. The remaining tests cover the helpers for numbers,
 * ownership lists, line breaks and the name check.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/backend/BackendAnswers.hpp"

using namespace game::backend;
using namespace std::string_literals;

namespace {
// A profile answer: a leading character, then fields 0 to 10 joined by "$".
const std::string kProfile =
    "x"
    "id$name$500$50$av$dc$1#1#0#$1#0#1$12$7$helloNNNworld";
}  // namespace

// Counting from 0 after the leading character, the values come from fields 2, 3 and 6 to 10. The
// id, name and fields 4 and 5 are passed over.
TEST(BackendAnswersTest, TheProfileAnswerGivesItsSevenFields) {
    const auto p = parseServerProfile(kProfile);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->coins, 500);
    EXPECT_EQ(p->coinsToAdd, 50);
    EXPECT_EQ(p->avatarUnlock, "1#1#0");  // one trailing "#" dropped
    EXPECT_EQ(p->diceUnlock, "1#0#1");
    EXPECT_EQ(p->wins, 12);
    EXPECT_EQ(p->losses, 7);
    EXPECT_EQ(p->message, "helloNNNworld");
}

TEST(BackendAnswersTest, FieldsAfterTheMessageAreNotRead) {
    const auto p = parseServerProfile(kProfile + "$more$and more");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->message, "helloNNNworld");
}

// Nearly every long case spoils one field of an otherwise readable answer, so a failure points at
// the rule that was lost.
TEST(BackendAnswersTest, AnUnreadableProfileAnswerIsDroppedWhole) {
    // In the NUL case the literal is split after \0 because "\000" would be read as one octal
    // escape. The s suffix keeps the characters after the NUL; building the string from a plain
    // literal would stop there.
    const std::string cases[] = {
        "",
        "x",
        "$",
        "x"
        "id$name$500$50$av$dc$1#1#0#$1#0#1$12$7",  // no message field
        "x"
        "id$name$abc$50$av$dc$1#1#0#$1#0#1$12$7$0",
        "x"
        "id$name$500$5x$av$dc$1#1#0#$1#0#1$12$7$0",
        "x"
        "id$name$500$50$av$dc$1#1#0#$1#0#1$$7$0",
        "x"
        "id$name$500$50$av$dc$1#1#0#$1#0#1$12$7.5$0",
        "x"
        "id$name$99999999999$50$av$dc$1#1#0#$1#0#1$12$7$0",  // beyond int
        "x"
        "id$name$500$50$av$dc$$1#0#1$12$7$0",  // no avatar list
        "x"
        "id$name$500$50$av$dc$1#2#0$1#0#1$12$7$0",  // not a list of flags
        "x"
        "id$name$500$50$av$dc$1##1$1#0#1$12$7$0",
        "x"
        "id$name$500$50$av$dc$#$1#0#1$12$7$0",
        "x"
        "id$name$5\0"
        "00$50$av$dc$1#1#0#$1#0#1$12$7$0"s,  // a NUL inside a number
        "<html>502 Bad Gateway</html>",
    };
    for (const std::string& answer : cases) EXPECT_FALSE(parseServerProfile(answer)) << answer;
}

// Blanks are allowed around the number, one sign directly before the digits. Both ends of the int
// range are accepted and one past the top is refused, not wrapped or clamped.
TEST(BackendAnswersTest, NumbersMayCarrySignsAndBlanksButNothingElse) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12\r\n", 12},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", {}},
        {"", {}},
        {" ", {}},
        {"abc", {}},
        {"1a", {}},
        {"1 2", {}},
        {"++1", {}},
        {"+-1", {}},
        {"0x10", {}},
        {"1.0", {}},
        {"-", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseBackendInt(c.text), c.value) << c.text;
}

// Only characters are counted, so a trailing "#" makes no difference: "1#1#0#" has two that are
// neither "#" nor "0".
TEST(BackendAnswersTest, OwnedEntriesAreCountedAsTheCharactersThatAreNeitherHashNorZero) {
    EXPECT_EQ(countOwned("1#0#0#0#0"), 1);
    EXPECT_EQ(countOwned("1#1#0#"), 2);
    EXPECT_EQ(countOwned(""), 0);
    EXPECT_TRUE(isOwnershipList("1"));
    EXPECT_TRUE(isOwnershipList("1#0#"));
    // One trailing "#" is allowed, a second is not, and an entry is a single character, so "10" is
    // refused.
    EXPECT_FALSE(isOwnershipList("1#0##"));
    EXPECT_FALSE(isOwnershipList("10#1"));
}

// After the "!" is dropped, "xxx" parts the number 7, the text and the version 60. Parsing leaves
// NNN in the text; messageText turns it into a line break later.
TEST(BackendAnswersTest, TheNewsAnswerGivesNumberTextAndVersion) {
    const auto n = parseNews("!7xxxnew mapNNNcome and seexxx60");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->number, 7);
    EXPECT_EQ(n->text, "new mapNNNcome and see");
    EXPECT_EQ(n->version, 60);
    EXPECT_EQ(messageText(n->text), "new map\ncome and see");
}

// The last case loses its 7 as the leading character, which leaves the number empty.
TEST(BackendAnswersTest, AnUnreadableNewsAnswerIsDropped) {
    const char* cases[] = {"",
                           "!",
                           "!7",
                           "!7xxxtext",
                           "!axxxtextxxx60",
                           "!7xxxtextxxxsixty",
                           "7xxxtextxxx60"};  // the first character is not part of the answer
    for (const char* answer : cases) EXPECT_FALSE(parseNews(answer)) << answer;
}

TEST(BackendAnswersTest, LineBreaksAreWrittenAsNNN) {
    EXPECT_EQ(messageText("a"), "a");
    EXPECT_EQ(messageText("NNN"), "\n");
    // Six Ns in a row are two breaks, so the replacement carries on right after each match.
    EXPECT_EQ(messageText("aNNNbNNNNNNc"), "a\nb\n\nc");
    EXPECT_EQ(messageText("NNNa"), "\na");
}

// Names and avatar numbers alternate. A negative avatar is a readable number and is passed on as
// it is.
TEST(BackendAnswersTest, TheFakeUserAnswerGivesThreeNamesAndAvatars) {
    const auto users = parseFakeUsers("*Sara#3#Omid#-1#Lea#2");
    ASSERT_TRUE(users);
    EXPECT_EQ((*users)[0].name, "Sara");
    EXPECT_EQ((*users)[0].avatar, 3);
    EXPECT_EQ((*users)[1].name, "Omid");
    EXPECT_EQ((*users)[1].avatar, -1);
    EXPECT_EQ((*users)[2].name, "Lea");
    EXPECT_EQ((*users)[2].avatar, 2);
}

TEST(BackendAnswersTest, AnUnusableFakeUserAnswerGivesNothing) {
    const char* cases[] = {
        "", "#", "*Sara", "*Sara#3#Omid#1#Lea", "*Sara#x#Omid#1#Lea#2", "*Sara#3#Omid#1#Lea#"};
    for (const char* answer : cases) EXPECT_FALSE(parseFakeUsers(answer)) << answer;
}

// Only the length counts, not the words: "ok" has two characters and means free, "yes" has three
// and means taken.
TEST(BackendAnswersTest, ANameIsTakenWhenTheAnswerIsLongerThanTwoCharacters) {
    EXPECT_FALSE(nameTaken(""));
    EXPECT_FALSE(nameTaken("ok"));
    EXPECT_TRUE(nameTaken("yes"));
    EXPECT_TRUE(nameTaken("user exists"));
}
