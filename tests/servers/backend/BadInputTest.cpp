/*
 * Sends malformed, oversized and hostile form fields to a running backend, then looks at both its
 * answers and its tables. Refused requests must name their reason and leave the stored data as it
 * was; texts within the limits must come back byte for byte, whatever SQL they contain. The
 * fixture gives every test a new server and database, so the row counts include just what the test
 * itself sent. The tests run on both kinds of store.
 */
#include <algorithm>

#include "BackendFixture.hpp"

namespace backendtest {
namespace {

class BadInputTest : public BackendTest {};
INSTANTIATE_STORES(BadInputTest);

TEST_P(BadInputTest, BadFormsAreRefusedWithAReasonAndStoreNothing) {
    registerPlayer("p", "Ana");
    // Taken before the refused requests and compared after them, to show that none of them changed
    // player "p".
    const std::string before = send(kProfile, {{"id", "p"}}).body;
    // One character more than the 64 that FieldsAtTheirLimitsAreKept sends with success.
    const std::string name65(65, 'n');
    struct Case {
        std::string path;
        std::string body;  // raw, so that duplicates and odd encodings can be sent
        std::string reason;
    };
    // Each case spoils one thing and expects the reason for exactly that. Registrations use the id
    // "q", which does not exist, so one stored by mistake would raise the count of users; the
    // others aim at "p" and would show in its profile. The coin 2147483648 is one past the largest
    // 32-bit signed integer, and " 7" shows that blanks are not skipped.
    const std::vector<Case> cases = {
        {kRegister, formBody({{"id", "q"}, {"fDate", "2026/12/25"}}), "missing field: name"},
        {kRegister, formBody({{"id", ""}, {"name", "Q"}, {"fDate", "d"}}), "empty field: id"},
        {kRegister, formBody({{"id", "q"}, {"name", name65}, {"fDate", "d"}}),
         "field too long: name"},
        {kRegister, "id=q&name=a%00b&fDate=d", "field holds a NUL byte: name"},
        {kRegister, "id=q&name=Q&fDate=d&id=r", "a field is given twice"},
        {kCoins, formBody({{"id", "p"}, {"coin", "abc"}, {"wn", "0"}, {"ls", "0"}}),
         "field is not an integer: coin"},
        {kCoins, formBody({{"id", "p"}, {"coin", "12.5"}, {"wn", "0"}, {"ls", "0"}}),
         "field is not an integer: coin"},
        {kCoins, formBody({{"id", "p"}, {"coin", " 7"}, {"wn", "0"}, {"ls", "0"}}),
         "field is not an integer: coin"},
        {kCoins, formBody({{"id", "p"}, {"coin", "2147483648"}, {"wn", "0"}, {"ls", "0"}}),
         "field is not an integer: coin"},
        {kCoins, formBody({{"id", "p"}, {"coin", ""}, {"wn", "0"}, {"ls", "0"}}),
         "field is not an integer: coin"},
        {kCoins, formBody({{"id", "p"}, {"coin", "5"}, {"wn", "0"}}), "missing field: ls"},
        {kAssets,
         formBody({{"id", "p"},
                   {"coin", "1"},
                   {"av", "1"},
                   {"dc", "1"},
                   {"unav", "1#2#0"},
                   {"undc", "1#0"}}),
         "field is not an ownership list: unav"},
        {kAssets,
         formBody({{"id", "p"},
                   {"coin", "1"},
                   {"av", "1"},
                   {"dc", "1"},
                   {"unav", "1#0"},
                   {"undc", "1'; DROP TABLE users;--"}}),
         "field is not an ownership list: undc"},
        {kRename, formBody({{"id", "p"}, {"name", name65}}), "field too long: name"},
        {kReport,
         formBody({{"id", "p"},
                   {"name", "Ana"},
                   {"date", "d"},
                   {"time", "t"},
                   {"err", std::string(4097, 'e')}}),
         "field too long: err"},
        {kWholeProfile,
         formBody({{"id", "p"},
                   {"name", "Ana"},
                   {"av", "1"},
                   {"coin", "1"},
                   {"dice", "1"},
                   {"crd", "x"},
                   {"lvl", "0"},
                   {"xp", "0"},
                   {"wn", "0"},
                   {"ls", "0"},
                   {"dice_un", "1#0"},
                   {"av_un", "1#0"}}),
         "field is not an integer: crd"},
    };
    for (const Case& c : cases) {
        Reply r = postRaw(server_->port(), c.path, c.body);
        EXPECT_EQ(r.status, 400) << c.path << " " << c.body;
        // The whole body is compared, so the reason has to be the only text in the answer.
        EXPECT_EQ(r.body, c.reason) << c.path << " " << c.body;
    }
    EXPECT_EQ(send(kProfile, {{"id", "p"}}).body, before);
    // The one row is "p", registered at the start.
    EXPECT_EQ(rows("users"), 1);
    EXPECT_EQ(rows("reports"), 0);
}

TEST_P(BadInputTest, FieldsAtTheirLimitsAreKept) {
    const std::string name64(64, 'n');
    // 4096 characters are kept here, while the case with 4097 in the test above is refused.
    const std::string report(4096, 'e');
    registerPlayer("p", name64);
    EXPECT_EQ(profile("p")[1], name64);
    ASSERT_EQ(send(kReport,
                   {{"id", "p"}, {"name", name64}, {"date", "d"}, {"time", "t"}, {"err", report}})
                  .status,
              200);
    // Comparing with a vector of one text also checks that a single report was stored.
    EXPECT_EQ(column("SELECT text FROM reports"), std::vector<std::string>{report});
}

TEST_P(BadInputTest, ABodyOverTheLimitIsRefusedWhole) {
    // "%" is encoded as "%25", so 6000 of them take 18000 bytes. The text also breaks the 4096
    // limit of its field, yet the answer is 413 and not 400: the size of the body is judged before
    // its fields.
    Reply r = send(kReport, {{"id", "p"},
                             {"name", "Ana"},
                             {"date", "d"},
                             {"time", "t"},
                             {"err", std::string(6000, '%')}});  // 18000 bytes encoded
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(rows("reports"), 0);
    EXPECT_EQ(get(server_->port(), "/probe").status, 200) << "the server goes on";
}

// Texts that a string-built query would run, and bytes that are not UTF-8 at all.
const std::vector<std::string> kHostileTexts = {
    "x'); DROP TABLE users;--",  "' OR '1'='1",
    "\"; DELETE FROM users; --", "Robert'); DROP TABLE reports;--",
    "?1 ?2 :name @x $y",         "\xff\xfe\x80\xc3\x28",
    "\x01\x02\x7f\x1b[31m",      "$ # xxx NNN & = %",
    "\xd9\x85\xd8\xb1\xd9\x88",
};

TEST_P(BadInputTest, HostileTextsInEveryTextFieldAreStoredVerbatimNeverRun) {
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        const std::string& t = kHostileTexts[i];
        // The number keeps the ids apart and, with one digit, in the order of the list. With more
        // than ten texts "id-10" would sort before "id-2", and the check on last_visit below would
        // fail.
        std::string id = "id-" + std::to_string(i) + t;
        ASSERT_EQ(send(kRegister, {{"id", id}, {"name", t}, {"fDate", t}}).status, 200) << i;
        ASSERT_EQ(send(kCheckIn, {{"id", id}, {"lstdate", t}}).status, 200) << i;
        // The report takes the bare text as its id too, so user_id is expected to equal the text
        // without the "id-" prefix.
        ASSERT_EQ(
            send(kReport, {{"id", t}, {"name", t}, {"date", t}, {"time", t}, {"err", t}}).status,
            200)
            << i;
        std::vector<std::string> f = profile(id);
        // Asserted before the indexing below, which a shorter answer would overrun.
        ASSERT_EQ(f.size(), 11u) << i;
        std::string shown = t;
        // The profile answer separates its fields with "$", so a "$" inside a name is shown as
        // "_": "$ # xxx" reads "_ # xxx". The query below finds the stored name still holding its
        // "$".
        std::replace(shown.begin(), shown.end(), '$', '_');
        EXPECT_EQ(f[1], shown) << i << ": a \"$\" must not shift the fields the game reads";
        EXPECT_EQ(f[2], "300");
        // The id goes in as a parameter because it contains the hostile text itself, quotes
        // included.
        EXPECT_EQ(column("SELECT name FROM users WHERE id = $1", {id}),
                  std::vector<std::string>{t});
    }
    EXPECT_EQ(rows("users"), static_cast<int>(kHostileTexts.size()));
    EXPECT_EQ(rows("reports"), static_cast<int>(kHostileTexts.size()));
    for (const char* field : {"user_id", "name", "date", "time", "text"}) {
        // The full list is compared, so a lost, doubled or reordered report fails here as well as
        // an altered text.
        EXPECT_EQ(column(std::string("SELECT ") + field + " FROM reports ORDER BY number"),
                  kHostileTexts)
            << field;
    }
    // The ids begin "id-0", "id-1"…: in byte order, they are in the order of the texts.
    EXPECT_EQ(column("SELECT last_visit FROM users ORDER BY id"), kHostileTexts);

    // The names are names: renaming to one and checking it works as for any name.
    registerPlayer("plain", "Plain");
    // The player "id-0" already has this name, so this also shows that a rename to a name in use
    // is accepted.
    ASSERT_EQ(send(kRename, {{"id", "plain"}, {"name", kHostileTexts[0]}}).body, "ok");
    // Just the length is tested: an answer of "ok", two characters long, would fail.
    EXPECT_GT(send(kNameCheck, {{"id", "other"}, {"name", kHostileTexts[0]}}).body.size(), 2u);
    EXPECT_EQ(profile("plain")[1], kHostileTexts[0]);
    // The one extra row is "plain"; neither the rename nor the name check for "other" may add a
    // user.
    EXPECT_EQ(rows("users"), static_cast<int>(kHostileTexts.size()) + 1);
}

}  // namespace
}  // namespace backendtest
