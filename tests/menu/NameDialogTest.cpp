// The name input of the profile panel: what a typed name keeps, and saving it.

#include "ProfileDialogsScene.hpp"
#include "engine/text/PersianShaper.hpp"

namespace menutest {

namespace {
const std::string kUpdateName = "/pelion/db/morvalenet/updateusername.php";
const std::string kCheckName = "/pelion/db/morvalenet/checkusername.php";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
}  // namespace

using NameDialog = ProfileDialogsScene;

TEST_F(NameDialog, ATypedNameIsCleanedAndCutWhenTheTypingEnds) {
    const std::string ba = "\u0628";  // a Persian letter: two bytes, one UTF-16 unit
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"a#b!c$", "abc"},
        {"(x)", "x"},
        {"@%^&*Omid", "Omid"},
        {repeat("abcde", 6), repeat("abcde", 5)},
        {"\u0639\u0644\u06CC \u0631\u064A\u0627\u0644", "\u0639\u0644\u06CC "},      // "rial" goes
        {"\u0633\u0644\u0627\u0645\u064B\u064C\u064D", "\u0633\u0644\u0627\u0645"},  // tanween
        {"a,b[c]d\\e\u060C\u061B", "abcde"},
        // Cut by UTF-16 units, not bytes: 20 letters of two bytes each and 10 of one.
        {repeat(ba, 20) + "0123456789", repeat(ba, 20) + "01234"},
        // A character of two units that finds room for one only is left out whole.
        {repeat("a", 24) + "\U0001F600", repeat("a", 24)},
        // Removal comes before the cut: the symbols take no room.
        {repeat("#", 10) + repeat("n", 25) + "!", repeat("n", 25)},
    };
    openOn(game::MainMenu::kProfilePanel);
    for (const auto& c : cases) {
        menu().done->text = "done";
        retype("profileTxt", c.typed);
        EXPECT_EQ(input("profileTxt").text(), c.kept) << c.typed;
        EXPECT_EQ(label("profileTxt/text"), engine::text::shapePersian(c.kept)) << c.typed;
        EXPECT_EQ(menu().done->text, "") << "cleaning starts with clear()";
    }
}

TEST_F(NameDialog, SavingWithTheBackendUnreachableSaysErrorAndKeepsTheOldName) {
    game::playerinfo::setUsername("Sara");
    openOn(game::MainMenu::kProfilePanel);
    retype("profileTxt", "Omid");
    press("btnsave");
    ASSERT_TRUE(until([&] { return !answers(kUpdateName).empty(); }));
    EXPECT_EQ(label("done"), "");
    EXPECT_EQ(label("userexist"), "error");
    EXPECT_EQ(game::playerinfo::username(), "Sara");
    const auto done = dialogLines("done");
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front()["text"], "checking...");
}

TEST_F(NameDialog, ASavedNameIsStoredShapedAndTheAnswerShowsInItsOwnFrame) {
    backend().reply(kUpdateName, {{200, ""}});
    game::playerinfo::setUsername("Sara");
    openOn(game::MainMenu::kProfilePanel);
    const std::string typed = "\u0627\u0645\u06CC\u062F";  // Omid, in Persian letters
    const std::string shaped = engine::text::shapePersian(typed);
    ASSERT_NE(shaped, typed);
    retype("profileTxt", typed);
    EXPECT_EQ(label("profileTxt/text"), shaped) << "drawn shaped while typed";
    press("btnsave");
    EXPECT_EQ(input("profileTxt").text(), shaped);
    EXPECT_EQ(label("profileTxt/text"), shaped) << "a saved name is not shaped twice";
    ASSERT_TRUE(until([&] { return label("done") == "done"; }));
    EXPECT_EQ(label("userexist"), "");
    EXPECT_EQ(game::playerinfo::username(), shaped);
    int changes = 0;
    for (const auto& r : backend().received()) changes += r.path == kUpdateName;
    EXPECT_EQ(changes, 1);

    const auto answered = answers(kUpdateName);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(dialogLines("done").back()["t"], answered[0]["t"]);

    // The field still holds the saved name: saving it again stores it unchanged.
    press("btnsave");
    ASSERT_TRUE(until([&] { return answers(kUpdateName).size() == 2; }));
    EXPECT_EQ(label("done"), "done");
    EXPECT_EQ(game::playerinfo::username(), shaped);
    EXPECT_EQ(label("profileTxt/text"), shaped);
}

TEST_F(NameDialog, AnAnswerAfterTheStatusWasClearedLeavesTheStatusEmpty) {
    // Opening a panel clears the status lines; the save still on its way must not bring back
    // a status nobody is waiting for.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "answered" : "failed");
        backend().reply(kUpdateName, {{ok ? 200 : 500, ""}});
        game::playerinfo::setUsername("Sara");
        openOn(game::MainMenu::kProfilePanel);
        retype("profileTxt", "Omid");
        const auto answered = answers(kUpdateName).size();
        menu().SaveName();
        EXPECT_EQ(label("done"), "checking...");
        menu().clear();
        ASSERT_TRUE(until([&] { return answers(kUpdateName).size() > answered; }));
        EXPECT_EQ(label("done"), "");
        EXPECT_EQ(label("userexist"), "");
        EXPECT_EQ(game::playerinfo::username(), ok ? "Omid" : "Sara");
    }
}

TEST_F(NameDialog, TheNameCheckReportsATakenNameAndSavesAFreeOne) {
    backend().reply(kCheckName, {{200, "taken"}, {200, "0"}});
    backend().reply(kUpdateName, {{200, ""}});
    game::playerinfo::setUsername("Sara");
    openOn(game::MainMenu::kProfilePanel);
    retype("profileTxt", "Omid");

    menu().CheckuserExist();
    ASSERT_TRUE(until([&] { return label("userexist") == "user name exist"; }));
    EXPECT_EQ(game::playerinfo::username(), "Sara");

    menu().CheckuserExist();
    ASSERT_TRUE(until([&] { return !answers(kUpdateName).empty(); }));
    EXPECT_EQ(answers(kCheckName).size(), 2u);
    EXPECT_EQ(game::playerinfo::username(), "Omid");
}

}  // namespace menutest
