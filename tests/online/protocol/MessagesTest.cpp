/*
 * Checks that message texts and the values behind them convert in both directions, and that the
 * readers refuse what does not fit. Tests build a text with buildCreate, buildRoomList or encode,
 * or write it by hand, then pass it to parseCreate, parseRoomList or parseMessage and look at the
 * optional result. Create requests have a separator of their own, while room lists and relayed
 * messages are fields joined by "#". A fixed-seed fuzz run tries field combinations beyond the
 * hand-written lists, and the last test pins the number and splitting helpers.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "online/protocol/Create.hpp"
#include "online/protocol/Fields.hpp"
#include "online/protocol/Messages.hpp"
#include "online/protocol/RoomList.hpp"

namespace online {
namespace {

// Twelve fields follow the message name, and the two adjacent separators near the end enclose an
// empty one. Comparing the whole text catches a changed order or default even when builder and
// parser still agree with each other.
TEST(CreateMessage, IsWrittenWithItsOwnSeparatorsAndReadsBack) {
    CreateRequest r;
    r.userName = "guest-12345";
    r.mainAvatar = 3;
    r.diceNum = 2;
    r.userId = "mrv-20240131-123456-67890-23456-654321";
    const std::string text = buildCreate(r);
    EXPECT_EQ(text,
              "create9#*$#@4#*$#@0#*$#@guest-12345#*$#@3#*$#@0#*$#@0#*$#@2#*$#@"
              "mrv-20240131-123456-67890-23456-654321#*$#@extra#*$#@1#*$#@#*$#@0");
    auto back = parseCreate(text);
    // ASSERT ends the test here, because reading through an empty optional below would be
    // undefined.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userName, "guest-12345");
    EXPECT_EQ(back->mainAvatar, 3);
    EXPECT_EQ(back->diceNum, 2);
    EXPECT_EQ(back->userId, r.userId);
    EXPECT_EQ(back->friendRoomCode, "");
}

TEST(CreateMessage, RefusesWhatIsNotTwelveFieldsWithNumbersInPlace) {
    CreateRequest r;
    r.userName = "a";
    std::string good = buildCreate(r);
    // In order: a bare name without and with its digit, a thirteenth field, a last field turned
    // from 0 into z, and a misspelt name.
    for (std::string bad : {std::string("create"), std::string("create9"), good + "#*$#@x",
                            good.substr(0, good.size() - 1) + "z", std::string("creat9")}) {
        EXPECT_FALSE(parseCreate(bad)) << bad;
    }
    // Here "a" stays the name, "b" lands where the avatar number belongs, and thirteen fields
    // follow instead of twelve.
    r.userName = "a#*$#@b";  // a name holding the separator shifts the numbers
    EXPECT_FALSE(parseCreate(buildCreate(r)));
}

// Avatars start at 10 and dice at 20, so a value taken from the wrong group shows at once: the
// third user is {"user2", 12, 0, 22, 0, "id2"}.
std::vector<RoomUser> users(int n) {
    std::vector<RoomUser> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"user" + std::to_string(i), 10 + i, 0, 20 + i, 0, "id" + std::to_string(i)});
    return out;
}

// The text is grouped by kind, not by user, so the newest user is the last entry of each group.
// With n = 4 that is user3, avatar 13, dice 23 and id3.
TEST(RoomList, TheNewestUserIsReadFromTheLastFieldOfEachGroup) {
    for (int n = 2; n <= 4; ++n) {
        auto list = parseRoomList(buildRoomList(users(n)));
        ASSERT_TRUE(list) << n;
        EXPECT_EQ(list->users, n);
        EXPECT_EQ(list->newest.name, "user" + std::to_string(n - 1));
        EXPECT_EQ(list->newest.avatar, 10 + n - 1);
        EXPECT_EQ(list->newest.dice, 20 + n - 1);
        EXPECT_EQ(list->newest.userId, "id" + std::to_string(n - 1));
    }
    // Outside two to four users the builder gives an empty text instead of a list.
    EXPECT_EQ(buildRoomList(users(1)), "");
    EXPECT_EQ(buildRoomList(users(5)), "");
}

// The groups are names, avatars, zeros, dice, zeros and ids, three entries each. Split at single
// hashes, "###" leaves two empty fields between groups; counted as entries, they would move the
// newest avatar away from 3.
TEST(RoomList, GroupsSeparatedByTripleHashesReadTheSame) {
    const std::string plain = "Users&RoomInd3#a#b#c#1#2#3#0#0#0#4#5#6#0#0#0#x#y#z";
    const std::string triple = "Users&RoomInd3###a#b#c###1#2#3###0#0#0###4#5#6###0#0#0###x#y#z";
    auto a = parseRoomList(plain), b = parseRoomList(triple);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->newest.name, "c");
    EXPECT_EQ(b->newest.name, "c");
    EXPECT_EQ(b->newest.avatar, 3);
    EXPECT_EQ(b->newest.dice, 6);
    EXPECT_EQ(b->newest.userId, "z");
}

// The builder drops the hash from the name. Written as it is, "ev" and "il" would become two
// fields and the values after them would move by one place.
TEST(RoomList, ANameWithAHashCannotShiftTheFieldsTheServerWrites) {
    auto u = users(2);
    u[1].name = "ev#il";
    auto list = parseRoomList(buildRoomList(u));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->newest.name, "evil");
    EXPECT_EQ(list->newest.userId, "id1");
}

// Every message a client builds reads back as the same value.
TEST(RelayedMessages, ReadBackAsBuilt) {
    struct Case {
        std::string text;
        Message value;
    };
    // The number after "usr_" is the index of the last seat, so 2 goes with three seats. Values
    // are written column by column: the names, then 1 3 5, then 2 4 6, then the ids.
    SeatMessage seats{2, {{"a", 1, 2, "ida"}, {"b", 3, 4, "1"}, {"c", 5, 6, "idc"}}};
    const std::vector<Case> cases{
        {"usr_2#a#b#c#1#3#5#2#4#6#ida#1#idc", seats},
        {"sg#1#0#1", StartGame{{true, false, true}}},
        {"dth#0#3#6", Throw{0, 3, 6}},
        {"dth#1.25#1#2", Throw{1.25f, 1, 2}},
        {"dfp#1#5#2#3", DieChoice{1, 5, 2, 3}},
        {"tde#2", TurnExpired{2}},
        {"g#1#57", Alive{1, 57}},
        {"lfw#0", Lost{0}},
        {"Qd#3", RandomOutcome{RandomOutcome::Kind::Qd, 3, 0}},
        {"Qm#1#-4", RandomOutcome{RandomOutcome::Kind::Qm, 1, -4}},
        {"Qp#2#5", RandomOutcome{RandomOutcome::Kind::Qp, 2, 5}},
        {"chtN#3#salam", ChatLine{3, "salam"}},
        {"chtxt#2#9", PhraseSticker{2, 9}},
        {"chemj#0#4", EmojiSticker{0, 4}},
        {"chttyp#1", Typing{1, true}},
        {"clrcht#1", Typing{1, false}},
    };
    for (const Case& c : cases) {
        std::visit(
            [&](const auto& v) {
                // A type without an encode overload skips the comparison instead of failing to
                // compile. That works because the lambda is generic, so the condition depends on
                // the type of v.
                if constexpr (requires { encode(v); }) {
                    EXPECT_EQ(encode(v), c.text);
                }
            },
            c.value);
        auto parsed = parseMessage(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // The index tells only which alternative was read. The values inside are compared through
        // the rebuilt text below, so a type without encode is checked for its kind alone.
        EXPECT_EQ(parsed->index(), c.value.index()) << c.text;
        // Read back and built again gives the same text.
        std::visit(
            [&](const auto& v) {
                if constexpr (requires { encode(v); }) {
                    EXPECT_EQ(encode(v), c.text);
                }
            },
            *parsed);
    }
}

// Ignored is a successful parse, kept apart from the empty optional that an unknown name or an
// empty text gives.
TEST(RelayedMessages, TheServersOwnMessagesAndTheIgnoredOnes) {
    EXPECT_TRUE(std::holds_alternative<RoomCreated>(*parseMessage("RoomCreated#whatever")));
    EXPECT_TRUE(std::holds_alternative<GameStart>(*parseMessage("GameStart")));
    EXPECT_TRUE(std::holds_alternative<Ignored>(*parseMessage("left")));
    EXPECT_TRUE(std::holds_alternative<Ignored>(*parseMessage("xfull")));
    EXPECT_TRUE(std::holds_alternative<RoomList>(*parseMessage(buildRoomList(users(4)))));
    EXPECT_FALSE(parseMessage("hello#1#2"));
    EXPECT_FALSE(parseMessage(""));
}

// A chat line is cut at the hash, so "a#b" comes back as "a", whereas a room list name loses just
// the hash and keeps the rest.
TEST(RelayedMessages, FieldsAfterTheLastOneUsedAreIgnoredAndAHashCutsAChatLine) {
    auto m = parseMessage("tde#2#junk#more");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<TurnExpired>(*m).seat, 2);
    auto line = parseMessage(encode(ChatLine{1, "a#b"}));
    ASSERT_TRUE(line);
    EXPECT_EQ(std::get<ChatLine>(*line).text, "a");
}

TEST(RelayedMessages, AComputerSeatsWaitIsAFractionOnTheWire) {
    // 1.3f has no exact binary form, so the hash after "1.3" in the expected prefix matters:
    // "1.2999999" or "1.30" would fail.
    const std::string text = encode(Throw{1.3f, 2, 5});
    EXPECT_EQ(text.rfind("dth#1.3#", 0), 0u) << text;
    EXPECT_FLOAT_EQ(std::get<Throw>(*parseMessage(text)).wait, 1.3f);
}

// Short, non-numeric and out-of-range messages are dropped whole.
TEST(RelayedMessages, MalformedOnesAreDroppedWhole) {
    // Many rows sit just past a limit: seat 4, die values 0 and 7, Qp values 0 and 6. Others are
    // cut short: usr_1 has six fields where two seats need eight. A leading space or plus sign is
    // refused too, and the last number is too large for an int.
    for (const char* bad : {"dth",
                            "dth#0#3",
                            "dth#x#3#4",
                            "dth#0#0#4",
                            "dth#0#3#7",
                            "dth#-1#3#4",
                            "dth#99#3#4",
                            "dth#1e3#3#4",
                            "dth#nan#1#1",
                            "dfp#2#3#4#1",
                            "dfp#0#3#4#4",
                            "dfp#0#3#4#-1",
                            "dfp#0#3#4",
                            "tde",
                            "tde#",
                            "tde#4",
                            "tde# 1",
                            "tde#+1",
                            "g#1",
                            "g#5#3",
                            "g#1#x",
                            "lfw#9",
                            "Qd#4",
                            "Qm#1#-6",
                            "Qm#1#2",
                            "Qp#1#0",
                            "Qp#1#6",
                            "Qp#1",
                            "chtN#1",
                            "chtN#7#hi",
                            "chtxt#1#22",
                            "chtxt#1#-1",
                            "chemj#1#-3",
                            "chttyp#x",
                            "clrcht",
                            "sg#1#0",
                            "usr_1#a#b#1#2#3#4",
                            "usr_2#a#b#c#1#2#x#1#2#3#i#j#k",
                            "usr_3",
                            "Users&RoomInd3#a#b#c",
                            "Users&RoomInd5#a#b",
                            "tde#99999999999"}) {
        EXPECT_FALSE(parseMessage(bad)) << bad;
    }
}

// Random texts built from message names and field shapes never crash the reader, and
// nothing it gives back names a seat outside 0 to 3.
TEST(RelayedMessages, FuzzedTextsNeverNameASeatOutsideTheTable) {
    const std::vector<std::string> names{"usr_1",
                                         "usr_2",
                                         "usr_3",
                                         "sg",
                                         "dth",
                                         "dfp",
                                         "tde",
                                         "g",
                                         "lfw",
                                         "Qd",
                                         "Qm",
                                         "Qp",
                                         "chtN",
                                         "chtxt",
                                         "chemj",
                                         "chttyp",
                                         "clrcht",
                                         "RoomCreated",
                                         "GameStart",
                                         "Users&RoomInd2",
                                         "Users&RoomInd3",
                                         "Users&RoomInd4",
                                         "left",
                                         "xfull"};
    // Valid seats stand beside near misses such as 4 and -1, both ends of the int range, digit
    // runs too long for an int, and bytes that are not UTF-8. "###" after the joining hash makes
    // four in a row, which adds empty fields.
    const std::vector<std::string> shapes{"0",
                                          "1",
                                          "3",
                                          "4",
                                          "-1",
                                          "6",
                                          "7",
                                          "22",
                                          "",
                                          "x",
                                          "1.5",
                                          "99999999999999",
                                          "-2147483648",
                                          "###",
                                          " 2",
                                          std::string(300, '9'),
                                          "\xff\xfe",
                                          "2147483647"};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    // Both bounds are inclusive, hence n - 1. n must be above zero, or the subtraction wraps
    // around to the largest size_t.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    auto seatOk = [](int s) { return s >= 0 && s <= 3; };
    for (int i = 0; i < 30000; ++i) {
        std::string text = names[pick(names.size())];
        // Zero to nineteen fields, which leaves room for the sixteen that usr_3 needs.
        const std::size_t fields = pick(20);
        for (std::size_t f = 0; f < fields; ++f) text += "#" + shapes[pick(shapes.size())];
        auto m = parseMessage(text);
        // A refused text is a good outcome here; the seat rule applies to what was accepted.
        if (!m) continue;
        std::visit(
            [&](const auto& v) {
                if constexpr (requires { v.seat; }) {
                    // For a SeatMessage the number is checked against its list: seat 2 must come
                    // with three entries. decay_t strips the const and the reference from the type
                    // of v, without which is_same would never match.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, SeatMessage>)
                        EXPECT_TRUE(seatOk(v.seat)) << text;
                    else
                        EXPECT_EQ(v.seats.size(), static_cast<std::size_t>(v.seat) + 1) << text;
                }
            },
            *m);
    }
}

// The whole text has to be the number, so a trailing space, a hex prefix or a decimal comma is
// refused. 2147483648 is one above the largest 32-bit int.
TEST(Fields, NumbersAreExactlyDecimalText) {
    EXPECT_EQ(readInt("-3"), -3);
    EXPECT_FALSE(readInt(""));
    EXPECT_FALSE(readInt("3 "));
    EXPECT_FALSE(readInt("0x1"));
    EXPECT_FALSE(readInt("2147483648"));
    EXPECT_EQ(readDecimal("0"), 0.0f);
    EXPECT_FALSE(readDecimal("1,5"));
    EXPECT_FALSE(readDecimal("inf"));
    EXPECT_EQ(writeDecimal(0.0f), "0");
    // The empty field between two hashes is kept, so "a##b" gives "a", "" and "b", and later
    // fields hold their positions.
    EXPECT_EQ(splitFields("a##b").size(), 3u);
}

}  // namespace
}  // namespace online
