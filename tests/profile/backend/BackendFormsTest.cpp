/*
 * Checks the requests sent to the backend: the path of each one and its form fields, by name,
 * value and order. The builders read the current values from playerinfo, so the fixture fills a
 * profile first; those that send a date or time are given the UTC time as an argument. One table
 * lists the expected form for each request and a single test walks through it. The last tests
 * cover joining a base address to a path, reading the hosts from the settings and formatting
 * times.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProfileFixture.hpp"
#include "engine/settings/Settings.hpp"
#include "profile/backend/BackendForms.hpp"

using namespace game::backend;
using engine::FormFields;
using game::playerinfo;

namespace {

// The stored numbers all differ from each other, and so do the two lists, so a builder that mixes
// up two values fails the comparison.
struct FormsTest : backendtest::ProfileFixture {
    FormsTest() {
        playerinfo::setUserid("mrv-1");
        playerinfo::setUsername("Sara");
        playerinfo::setAvatar(3);
        playerinfo::setDice(2);
        playerinfo::setCoin(1250);
        playerinfo::setWinCount(9);
        playerinfo::setLoseCount(4);
        playerinfo::setAvatar_unlock("1#1#0#0#0");
        playerinfo::setDice_unlock("1#0#1#0");
    }
};

// One expected request. Every builder is called with the UTC time so that the table can hold them
// all in one type; lambdas wrap those that take no time or need a further argument.
struct ExpectedForm {
    const char* request;
    std::function<BackendForm(const engine::DateTime&)> build;
    std::string path;
    // Compared as a sequence: the same fields in another order count as a mismatch.
    FormFields fields;
};

// Expected as it stands by updateuser and updateuserWinLose, and the starting point for the named
// update. The positions of "name" and of the last entry matter, because expectedForms edits the
// copy by position.
const FormFields kWholeProfile = {
    {"id", "mrv-1"},        {"name", "Sara"},       {"av", "3"}, {"coin", "1250"}, {"dice", "2"},
    {"crd", "0"},           {"lvl", "0"},           {"xp", "0"}, {"wn", "9"},      {"ls", "0"},
    {"dice_un", "1#0#1#0"}, {"av_un", "1#1#0#0#0"},
};

std::vector<ExpectedForm> expectedForms() {
    // Most scripts share this folder. The message script, the match's fake users and
    // updateuserWinLose have paths of their own, written out in full below.
    auto db = [](const char* script) { return std::string("/pelion/db/morvalenet/") + script; };
    FormFields named = kWholeProfile;
    // Entry 1 is "name". The named update sends the name passed to it, while the profile still
    // holds "Sara".
    named[1].second = "Omid";
    // Goes in just before the last entry, so "crd_un" stands between "dice_un" and "av_un" and the
    // form has 13 fields instead of 12.
    named.insert(named.end() - 1, {"crd_un", "0"});
    return {
        {"updatelstDate",
         updatelstDateForm,
         db("updateuserdate.php"),
         {{"id", "mrv-1"}, {"lstdate", "2024/01/31"}}},
        {"insertinit",
         insertinitForm,
         db("insert.php"),
         {{"id", "mrv-1"}, {"name", "Sara"}, {"fDate", "2024/01/31"}}},
        {"getUser", [](auto&) { return getUserForm(); }, db("getuser.php"), {{"id", "mrv-1"}}},
        {"getmsg", [](auto&) { return getmsgForm(); }, "/pelion/msg/morvaleNet/msg.php", {}},
        {"getfake (menu)",
         getfakeMenuForm,
         db("getfakeuser.php"),
         {{"id", "mrv-1"}, {"lstdate", "2024/01/31"}}},
        {"getfake (match)",
         getfakeMatchForm,
         "/pelion/db/pelion/getfakeuser.php",
         {{"id", "mrv-1"}, {"lstdate", "2024/01/31"}}},
        {"setAsset",
         [](auto&) { return setAssetForm(); },
         db("morvsetasset.php"),
         {{"id", "mrv-1"},
          {"coin", "1250"},
          {"av", "3"},
          {"dc", "2"},
          {"unav", "1#1#0#0#0"},
          {"undc", "1#0#1#0"}}},
        {"setCoin",
         [](auto&) { return setCoinForm(); },
         db("morvsetcoin.php"),
         {{"id", "mrv-1"}, {"coin", "1250"}, {"wn", "9"}, {"ls", "4"}}},
        {"updateusername",
         [](auto&) { return updateusernameForm("Omid"); },
         db("updateusername.php"),
         {{"id", "mrv-1"}, {"name", "Omid"}}},
        {"insertProblem",
         [](auto& utc) { return insertProblemForm(utc, "no sound"); },
         db("morvsenderror.php"),
         {{"id", "mrv-1"},
          {"name", "Sara"},
          {"date", "2024/01/31"},
          {"time", "23:30:05"},
          {"err", "no sound"}}},
        {"CheckuserExist",
         [](auto&) { return checkuserExistForm("Omid"); },
         db("checkusername.php"),
         {{"id", "mrv-1"}, {"name", "Omid"}}},
        {"updateuser", [](auto&) { return updateuserForm(); }, db("updateuser.php"), kWholeProfile},
        {"updateuser(username)", [](auto&) { return updateuserNamedForm("Omid"); },
         db("updateuser.php"), named},
        {"updateuserWinLose", [](auto&) { return updateuserWinLoseForm(); },
         "/db/morvale/updateuser.php", kWholeProfile},
    };
}

}  // namespace

// The request label is added to each failure message, since a path alone would not tell apart the
// two updateuser entries that share one.
TEST_F(FormsTest, EveryRequestHasItsPathAndItsFieldsInOrder) {
    // Read once and passed to every builder, so all the expected dates and times refer to the same
    // moment: 2024/01/31, 23:30:05.
    const engine::DateTime utc = clock.nowUtc();
    for (const ExpectedForm& expected : expectedForms()) {
        const BackendForm form = expected.build(utc);
        EXPECT_EQ(form.path, expected.path) << expected.request;
        EXPECT_EQ(form.fields, expected.fields) << expected.request;
    }
}

// A form is a copy of the values at the time it is built. The first keeps 1250 after the coins
// change, so a form must be built after the change it is meant to report.
TEST_F(FormsTest, AFormReadsTheProfileWhenItIsBuilt) {
    const BackendForm before = setCoinForm();
    playerinfo::setCoin(1150);  // an online fee was just taken
    const BackendForm after = setCoinForm();
    EXPECT_EQ(before.fields[1].second, "1250");
    EXPECT_EQ(after.fields[1].second, "1150");
}

TEST_F(FormsTest, AFreshProfileSendsItsStoredIdAndGuestName) {
    // The fixture's constructor has already stored an id and a name, so its store is detached, the
    // copies are cleared and an empty store is attached in its place.
    playerinfo::useStore(nullptr, nullptr, nullptr);
    engine::PrefStore fresh = engine::PrefStore::inMemory();
    playerinfo::resetFields();
    playerinfo::useStore(&fresh, &identity, &clock);
    const BackendForm first = insertinitForm(clock.nowUtc());
    // Building the first form generated the id and the name and stored them. The second must read
    // them back, not draw new ones, or the backend would see two players.
    const BackendForm again = insertinitForm(clock.nowUtc());
    // rfind with position 0 can only match at the start, so a result of 0 means that the text
    // begins with this prefix. The rest of the id is drawn and not checked here.
    EXPECT_EQ(first.fields[0].second.rfind("mrv-20240131-", 0), 0u) << first.fields[0].second;
    EXPECT_EQ(first.fields[1].second.rfind("guest-", 0), 0u) << first.fields[1].second;
    EXPECT_EQ(first.fields, again.fields);
}

TEST(BackendUrlTest, BaseAndPathMeetWithOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"http://h:8060", "/a/b.php", "http://h:8060/a/b.php"},
        {"http://h:8060/", "/a/b.php", "http://h:8060/a/b.php"},
        {"http://h:8060", "a/b.php", "http://h:8060/a/b.php"},
        {"http://h:8060/", "a/b.php", "http://h:8060/a/b.php"},
        {"https://h/api/", "/a.php", "https://h/api/a.php"},
        {"https://h/api//", "//a.php", "https://h/api/a.php"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinUrl(c.base, c.path), c.url) << c.base << " " << c.path;
}

// The two hosts come from separate keys and are passed on as they were set; giving them different
// values shows up a swap.
TEST(BackendUrlTest, TheHostsComeFromTheSettings) {
    engine::Settings settings;
    settings.set("net.backend", "https://backend.example");
    settings.set("net.old_backend", "http://old.example");
    const BackendHosts hosts = backendHostsFrom(settings);
    EXPECT_EQ(hosts.backend, "https://backend.example");
    EXPECT_EQ(hosts.oldBackend, "http://old.example");
}

// Every part takes two digits, so 3:04:05 is written "03:04:05". The date part of the value is not
// used.
TEST(BackendUrlTest, TimesAreZeroPadded) {
    EXPECT_EQ(formatBackendTime(engine::DateTime{2024, 1, 2, 3, 4, 5}), "03:04:05");
    EXPECT_EQ(formatBackendTime(engine::DateTime{2024, 1, 2, 23, 59, 59}), "23:59:59");
}
