/*
 * Checks how playerinfo reads and writes a player's values through a preference store, and what it
 * hands out when a key is absent, holds the wrong kind of value or has no store behind it.
 * playerinfo is all static: it works on a store, a random source and a clock lent to it by
 * useStore, and keeps class-level copies of the values in fields such as coin_. Tests therefore
 * reset those copies and lend their own objects first, and take the objects back before they are
 * destroyed. The later tests use a real file on disk and check the text form of the daily wheel
 * time.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "profile/playerinfo.hpp"

using engine::PrefStore;
using game::playerinfo;

namespace {

// 2024-01-31 23:30:05 UTC; local time is 3 h 30 min ahead, already 2024-02-01.
constexpr std::int64_t kNow = 1706743805;
constexpr int kLocalOffsetMinutes = 210;
// Tests that predict a generated name or id build a second generator from this same seed and
// repeat the draws, so the fixture must use it too.
constexpr std::uint64_t kSeed = 42;

// Lends playerinfo an empty in-memory store, a seeded generator and a fixed clock. The members are
// built before the constructor body runs, so the pointers passed to useStore refer to finished
// objects.
struct ProfileTest : ::testing::Test {
    PrefStore store = PrefStore::inMemory();
    engine::Random random{kSeed};
    engine::Clock clock;

    ProfileTest() {
        clock.set(kNow, kLocalOffsetMinutes);
        // The copies are static and would otherwise carry over from the test before; the help
        // flags even read their copy while their key is absent.
        playerinfo::resetFields();
        playerinfo::useStore(&store, &random, &clock);
    }
    // playerinfo outlives this fixture, so it must let go of the three members before they are
    // destroyed.
    ~ProfileTest() override {
        playerinfo::useStore(nullptr, nullptr, nullptr);
        playerinfo::resetFields();
    }
};

// One integer value with its storage key and accessors, so that a single loop can put all of them
// through the same checks.
struct IntValue {
    const char* key;
    std::function<int()> read;
    std::function<void(int)> write;
    // What a read gives while the key is absent or there is no store.
    int fresh;
};

// As IntValue but without a starting value: the two unlock lists start from fixed text, while the
// id, name and wheel time are generated on first read.
struct TextValue {
    const char* key;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};

// A value added to playerinfo needs a row here to be covered by the fresh, round-trip and no-store
// checks. Coins are the one row that does not start at 0.
const std::vector<IntValue>& intValues() {
    static const std::vector<IntValue> values = {
        {"ovk_morvale_Avatar", playerinfo::Avatar, playerinfo::setAvatar, 0},
        {"ovk_morvale_dice", playerinfo::Dice, playerinfo::setDice, 0},
        {"ovk_morvale_coin", playerinfo::coin, playerinfo::setCoin, 300},
        {"ovk_morvale_Win", playerinfo::WinCount, playerinfo::setWinCount, 0},
        {"ovk_morvale_Lose", playerinfo::LoseCount, playerinfo::setLoseCount, 0},
        {"ovk_morvale_help", playerinfo::firsthelp, playerinfo::setFirsthelp, 0},
        {"ovk_morvale_firstGamehelp", playerinfo::firstGamehelp, playerinfo::setFirstGamehelp, 0},
        {"ovk_morvale_map_1_open", playerinfo::map_1_open, playerinfo::setMap_1_open, 0},
        {"ovk_morvale_map_2_open", playerinfo::map_2_open, playerinfo::setMap_2_open, 0},
        {"ovk_morvale_lastMsg", playerinfo::lastMsg, playerinfo::setLastMsg, 0},
        {"ovk_morvale_init", playerinfo::init, playerinfo::setInit, 0},
    };
    return values;
}

const std::vector<TextValue>& textValues() {
    static const std::vector<TextValue> values = {
        {"ovk_morvale_userid", playerinfo::userid, playerinfo::setUserid},
        {"ovk_morvale_PlayerName", playerinfo::username, playerinfo::setUsername},
        {"ovk_morvale_avatar_unlock", playerinfo::avatar_unlock, playerinfo::setAvatar_unlock},
        {"ovk_morvale_dice_unlock", playerinfo::dice_unlock, playerinfo::setDice_unlock},
        {"ovk_morvale_DailyCircle", playerinfo::DailyCircleTime, playerinfo::setDailyCircleTime},
    };
    return values;
}

// Reading a default must leave the key absent, so hasKey is checked right after each read. The id,
// name and wheel time are left out because their first read does store a value.
TEST_F(ProfileTest, FreshInstallReadsStartingValuesWithoutStoringThem) {
    for (const IntValue& v : intValues()) {
        EXPECT_EQ(v.read(), v.fresh) << v.key;
        EXPECT_FALSE(store.hasKey(v.key)) << v.key;
    }
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#0#0#0#0");
    EXPECT_EQ(playerinfo::dice_unlock(), "1#0#0#0");
    EXPECT_FALSE(store.hasKey("ovk_morvale_avatar_unlock"));
    EXPECT_FALSE(store.hasKey("ovk_morvale_dice_unlock"));

    // The reads above also refreshed the class-level copies, although nothing went into the store.
    EXPECT_EQ(playerinfo::coin_, 300);
    EXPECT_EQ(playerinfo::avatar_unlock_, "1#0#0#0#0");
    EXPECT_EQ(playerinfo::dice_unlock_, "1#0#0#0");
}

// 1234 is no row's starting value, and the fallback of -1 tells a missing key from a stored one.
// Reading the store directly as well as through the getter catches a setter and getter that agree
// on a wrong key.
TEST_F(ProfileTest, EveryValueIsWrittenUnderItsKeyAndReadBack) {
    for (const IntValue& v : intValues()) {
        v.write(1234);
        EXPECT_EQ(store.getInt(v.key, -1), 1234) << v.key;
        EXPECT_EQ(v.read(), 1234) << v.key;
    }
    for (const TextValue& v : textValues()) {
        v.write("written #1");
        EXPECT_EQ(store.getString(v.key), "written #1") << v.key;
        EXPECT_EQ(v.read(), "written #1") << v.key;
    }
}

TEST_F(ProfileTest, WritesAndReadsKeepTheClassLevelCopiesCurrent) {
    playerinfo::setCoin(55);
    playerinfo::setWinCount(3);
    playerinfo::setLoseCount(4);
    playerinfo::setUserid("mrv-1");
    playerinfo::setAvatar_unlock("1#1");
    playerinfo::setDice_unlock("1#0#1");
    playerinfo::setDailyCircleTime("2024-02-02 03:00:05");
    playerinfo::setFirsthelp(1);
    playerinfo::setFirstGamehelp(1);
    EXPECT_EQ(playerinfo::coin_, 55);
    EXPECT_EQ(playerinfo::WinCount_, 3);
    EXPECT_EQ(playerinfo::LoseCount_, 4);
    EXPECT_EQ(playerinfo::userid_, "mrv-1");
    EXPECT_EQ(playerinfo::avatar_unlock_, "1#1");
    EXPECT_EQ(playerinfo::dice_unlock_, "1#0#1");
    EXPECT_EQ(playerinfo::DailyCircleTime_, "2024-02-02 03:00:05");
    EXPECT_EQ(playerinfo::firsthelp_, 1);
    EXPECT_EQ(playerinfo::firstGamehelp_, 1);

    // The backend copy writes the store behind the profile's back; the next read catches up.
    store.setInt("ovk_morvale_coin", 900);
    store.setInt("ovk_morvale_Win", 8);
    store.setString("ovk_morvale_avatar_unlock", "1#0#1");
    // The results are ignored on purpose: the calls are made for their side effect of refreshing
    // the copies checked below.
    playerinfo::coin();
    playerinfo::WinCount();
    playerinfo::avatar_unlock();
    EXPECT_EQ(playerinfo::coin_, 900);
    EXPECT_EQ(playerinfo::WinCount_, 8);
    EXPECT_EQ(playerinfo::avatar_unlock_, "1#0#1");
}

TEST_F(ProfileTest, HelpFlagsReadTheirCopyWhileTheKeyIsAbsent) {
    EXPECT_EQ(playerinfo::firsthelp(), 0);
    playerinfo::setFirsthelp(1);
    EXPECT_EQ(playerinfo::firsthelp(), 1);

    // With the key gone, the last value seen is what the flag still reads.
    store.deleteKey("ovk_morvale_help");
    EXPECT_EQ(playerinfo::firsthelp(), 1);
    // Sets the copy directly instead of through the setter, so the key stays absent. The getter
    // must return the copy and must not store it.
    playerinfo::firstGamehelp_ = 1;
    EXPECT_EQ(playerinfo::firstGamehelp(), 1);
    EXPECT_FALSE(store.hasKey("ovk_morvale_firstGamehelp"));
}

TEST_F(ProfileTest, FirstNameIsAGuestNumberKeptFromThenOn) {
    const std::string name = playerinfo::username();

    // The name takes the first draw of the fixture's generator, so one draw from a new generator
    // with the same seed gives the same number. An extra draw before it in playerinfo would break
    // this.
    engine::Random same(kSeed);
    EXPECT_EQ(name, "guest-" + std::to_string(same.rangeHalfOpen(10000, 99999)));
    ASSERT_TRUE(std::regex_match(name, std::regex("guest-[0-9]{5}")));
    // Skips the six characters of "guest-" and leaves the five digits.
    const int number = std::stoi(name.substr(6));
    EXPECT_GE(number, 10000);
    // The range is half-open, so 99999 itself is not drawn.
    EXPECT_LT(number, 99999);
    EXPECT_EQ(store.getString("ovk_morvale_PlayerName"), name);
    EXPECT_EQ(playerinfo::username(), name);
}

TEST_F(ProfileTest, FirstIdCarriesTheUtcDateAndFourDrawsAndIsKeptFromThenOn) {
    const std::string id = playerinfo::userid();

    engine::Random same(kSeed);
    // The four draws must be made in this order, as each one moves the generator on. They are
    // separate statements because the order in which operands of one long + expression are
    // evaluated is not fixed.
    const int a = same.rangeHalfOpen(100000, 500000);
    const int b = same.rangeHalfOpen(50000, 90000);
    const int c = same.rangeHalfOpen(10000, 50000);
    const int d = same.rangeHalfOpen(500000, 900000);
    EXPECT_EQ(id, "mrv-20240131-" + std::to_string(a) + "-" + std::to_string(b) + "-" +
                      std::to_string(c) + "-" + std::to_string(d))
        << "the date is UTC, a day behind local time here";
    EXPECT_EQ(store.getString("ovk_morvale_userid"), id);
    EXPECT_EQ(playerinfo::userid_, id);

    // Three days later the UTC date is 2024-02-03, so an id built again would start differently
    // from the stored one.
    clock.advance(3 * 24 * 3600);
    EXPECT_EQ(playerinfo::userid(), id);
}

// Uses the form of useStore that takes no generator, so the exact numbers can't be predicted: only
// the pattern is checked, and that two installs differ. Each pass stands for one install, with an
// empty store and cleared copies.
TEST(ProfileOwnSource, WithoutAGivenSourceEachFreshProfileGetsAnIdentityOfItsOwn) {
    engine::Clock clock;
    clock.set(kNow, kLocalOffsetMinutes);
    std::vector<std::string> identities;
    for (int install = 0; install < 2; ++install) {
        PrefStore store = PrefStore::inMemory();
        playerinfo::resetFields();
        playerinfo::useStore(&store, &clock);
        const std::string id = playerinfo::userid();
        const std::string name = playerinfo::username();
        EXPECT_TRUE(
            std::regex_match(id, std::regex("mrv-20240131-[0-9]{6}-[0-9]{5}-[0-9]{5}-[0-9]{6}")))
            << id;
        EXPECT_TRUE(std::regex_match(name, std::regex("guest-[0-9]{5}"))) << name;
        EXPECT_EQ(playerinfo::userid(), id);
        EXPECT_EQ(playerinfo::username(), name);
        identities.push_back(id + " " + name);
        // The store is local to this pass and is about to be destroyed, so it is detached first.
        playerinfo::useStore(nullptr, nullptr, nullptr);
    }
    playerinfo::resetFields();
    EXPECT_NE(identities[0], identities[1]) << "drawn afresh, not from a fixed seed";
}

TEST_F(ProfileTest, AnExistingIdIsReturnedUnchanged) {
    store.setString("ovk_morvale_userid", "mrv-20200101-1-2-3-4");
    EXPECT_EQ(playerinfo::userid(), "mrv-20200101-1-2-3-4");
    EXPECT_EQ(playerinfo::userid_, "mrv-20200101-1-2-3-4");
    EXPECT_EQ(store.getString("ovk_morvale_userid"), "mrv-20200101-1-2-3-4");
}

// The wheel time is kept in local time, unlike the date in the id. 23:30:05 UTC plus 210 minutes
// is 03:00:05 on the next day, which is also in the next month.
TEST_F(ProfileTest, FirstWheelTimeIsNowInLocalTimeAndStaysPut) {
    const std::string first = playerinfo::DailyCircleTime();
    EXPECT_EQ(first, "2024-02-01 03:00:05");
    EXPECT_EQ(store.getString("ovk_morvale_DailyCircle"), first);
    EXPECT_EQ(playerinfo::DailyCircleTime_, first);

    clock.advance(3600);
    EXPECT_EQ(playerinfo::DailyCircleTime(), first);
    const auto parsed = playerinfo::parseDailyCircleTime(first);
    ASSERT_TRUE(parsed.has_value());
    // The text carries no offset, so it parses to the shifted time: the comparison adds 210 * 60 =
    // 12600 seconds to the UTC clock value.
    EXPECT_EQ(*parsed, engine::dateTimeFromUnix(kNow + kLocalOffsetMinutes * 60));
}

// A number stored as text, or text stored as a number, gives the starting value instead of a
// conversion or an error.
TEST_F(ProfileTest, AValueOfTheWrongKindReadsAsAbsent) {
    store.setString("ovk_morvale_coin", "lots");
    store.setInt("ovk_morvale_avatar_unlock", 5);
    store.setString("ovk_morvale_help", "yes");
    EXPECT_EQ(playerinfo::coin(), 300);
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#0#0#0#0");
    EXPECT_EQ(playerinfo::firsthelp(), 0);
    EXPECT_EQ(store.getString("ovk_morvale_coin"), "lots") << "a read never overwrites";

    // For the name, reading as absent means that a guest name is generated, as on a first read.
    store.setInt("ovk_morvale_PlayerName", 7);
    EXPECT_TRUE(playerinfo::username().starts_with("guest-"));
}

// With no store, writes must not reach the class-level copies either. The help flags would show
// it, since they read their copy while their key is absent: 77 would come back instead of 0.
TEST(ProfileWithoutStore, ReadsGiveDefaultsAndWritesAreDropped) {
    playerinfo::useStore(nullptr, nullptr, nullptr);
    playerinfo::resetFields();

    for (const IntValue& v : intValues()) {
        v.write(77);
        EXPECT_EQ(v.read(), v.fresh) << v.key;
    }
    for (const TextValue& v : textValues()) v.write("dropped");
    // Still the reset value, although the read in the loop returned 300: without a store, a read
    // does not refresh this copy.
    EXPECT_EQ(playerinfo::coin_, 0);
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#0#0#0#0");
    EXPECT_EQ(playerinfo::dice_unlock(), "1#0#0#0");
    EXPECT_EQ(playerinfo::userid(), "") << "an id that cannot be kept is not handed out";
    EXPECT_EQ(playerinfo::username(), "");
    EXPECT_EQ(playerinfo::DailyCircleTime(), "");
    EXPECT_EQ(playerinfo::store(), nullptr);
}

// A real preference file in a folder of its own.
struct ProfileOnFile : ::testing::Test {
    std::filesystem::path folder;
    std::string path;
    engine::Random random{1};
    engine::Clock clock;

    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "profile-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and afterwards the
        // string holds the name of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "prefs.sqlite3").string();
    }
    // Detaches playerinfo before the folder that holds the preference file is deleted.
    void TearDown() override {
        playerinfo::useStore(nullptr, nullptr, nullptr);
        playerinfo::resetFields();
        std::filesystem::remove_all(folder);
    }
};

// The inner block ends the first store's life, so the last read comes from a store opened afresh
// on the same file and not from anything the first one held in memory.
TEST_F(ProfileOnFile, ACoinWriteIsOnDiskWhenItReturns) {
    {
        PrefStore store = PrefStore::open(path);
        ASSERT_TRUE(store.persistent()) << store.openMessage();
        playerinfo::useStore(&store, &random, &clock);
        playerinfo::setCoin(750);
        EXPECT_EQ(playerinfo::coin_, 750);

        // Another opener sees it while the first store is still open.
        PrefStore other = PrefStore::open(path);
        EXPECT_EQ(other.getInt("ovk_morvale_coin", -1), 750);
        // Must come before the end of the block, where the store that playerinfo points to is
        // destroyed.
        playerinfo::useStore(nullptr, nullptr, nullptr);
    }
    PrefStore reopened = PrefStore::open(path);
    playerinfo::useStore(&reopened, &random, &clock);
    EXPECT_EQ(playerinfo::coin(), 750);
    playerinfo::useStore(nullptr, nullptr, nullptr);
}

// Needs no store or clock, because parsing depends on the text alone.
struct DailyCircleTimeText : ::testing::TestWithParam<const char*> {};

TEST_P(DailyCircleTimeText, MalformedTextDoesNotParse) {
    EXPECT_FALSE(playerinfo::parseDailyCircleTime(GetParam()).has_value()) << GetParam();
}

// The form is exact: four-digit year, two-digit parts, dashes, one blank, colons and nothing
// before or after. Well-formed text must also name a real time, so 29 February is refused for
// 2023, which is not a leap year, and so are hour 24 and second 60.
INSTANTIATE_TEST_SUITE_P(Malformed, DailyCircleTimeText,
                         ::testing::Values("", "2024-02-01", "2024-02-01 03:00:05 ",
                                           " 2024-02-01 03:00:05", "2024-02-01T03:00:05",
                                           "2024/02/01 03:00:05", "2024-2-01 03:00:05",
                                           "+024-02-01 03:00:05", "2024-02-01 03:00:0x",
                                           "2024-00-10 00:00:00", "2024-13-01 00:00:00",
                                           "2023-02-29 00:00:00", "2024-04-31 00:00:00",
                                           "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                                           "2024-01-01 00:00:60", "2/1/2024 3:00:05 AM"));

TEST(DailyCircleTimeForm, RoundTripsWithTheDayOfTheWeek) {
    // The samples are the start of 1970, the fixture's moment, a leap day (2024-02-29) and the
    // last second of 2099.
    for (std::int64_t unix : {std::int64_t{0}, std::int64_t{kNow}, std::int64_t{1709164800},
                              std::int64_t{4102444799}}) {
        const engine::DateTime time = engine::dateTimeFromUnix(unix);
        const std::string text = playerinfo::formatDailyCircleTime(time);
        // Compares an optional with a plain value: a failed parse is empty and so never equal,
        // which makes a separate has_value check unnecessary.
        EXPECT_EQ(playerinfo::parseDailyCircleTime(text), time) << text;
    }
    EXPECT_EQ(playerinfo::formatDailyCircleTime(engine::dateTimeFromUnix(1709164800)),
              "2024-02-29 00:00:00");
}

}  // namespace
