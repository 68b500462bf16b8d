// The problem report: its shaped preview, and a report sent cleaned, or kept for another try.

#include "ProfileDialogsScene.hpp"
#include "engine/text/PersianShaper.hpp"

namespace menutest {

namespace {
const std::string kSendError = "/pelion/db/morvalenet/morvsenderror.php";
}

using ProblemReport = ProfileDialogsScene;

TEST_F(ProblemReport, TheReportIsPreviewedShapedAsItIsTyped) {
    openOn(game::MainMenu::kReportPanel);
    const std::string typed = "\u0633\u06A9\u0647 \u0646\u062F\u0627\u0631\u0645";
    type("problemtxt", typed);
    const std::string shaped = engine::text::shapePersian(typed);
    // The expected text comes from the shaper itself, so this first proves that shaping changes
    // the sample; otherwise a label that merely copied the raw text would pass below.
    ASSERT_NE(shaped, typed);
    EXPECT_EQ(label("problemtxtfa"), shaped);
    EXPECT_EQ(label("problemtext"), shaped);
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(menu().problemtext->color, white);
}

TEST_F(ProblemReport, AReportIsSentLowerCaseWithoutTheForbiddenWords) {
    backend().reply(kSendError, {{200, ""}});
    game::playerinfo::setUsername("Sara");
    openOn(game::MainMenu::kReportPanel);
    type("problemtxt", "Please UPDATE my coins");
    press("btnsendproblem");
    // Removing "UPDATE" leaves the space on either side of it, hence two spaces in a row, and
    // "Please" comes out in lower case.
    EXPECT_EQ(input("problemtxt").text(), "please  my coins");
    EXPECT_EQ(label("problemtxtfa"), "please  my coins");
    ASSERT_TRUE(until([&] { return shown("problemsended"); }));
    EXPECT_EQ(label("problemstat"), "");
    std::vector<backendtest::Received> reports;
    for (const auto& r : backend().received())
        if (r.path == kSendError) reports.push_back(r);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& body = reports[0].body;
    EXPECT_NE(body.find("&name=Sara&"), std::string::npos) << body;
    // Form encoding turns each space into a plus, so the doubled space appears as "++"; matching
    // the end also pins err as the last field.
    EXPECT_TRUE(body.ends_with("&err=please++my+coins")) << body;

    // The label is already empty by now, so the progress text can be read back only from the first
    // logged line.
    EXPECT_EQ(dialogLines("problemstat").front()["text"], "Sendin message...");
    std::vector<nlohmann::json> notices;
    for (auto& j : events("notice"))
        if (j["name"] == "problemsended") notices.push_back(j);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["shown"], true);
    EXPECT_EQ(notices[0]["t"], answers(kSendError).at(0)["t"]) << "shown when the answer comes";

    press("problemsended/close");
    EXPECT_FALSE(shown("problemsended"));
}

TEST_F(ProblemReport, AFailedReportSaysErrorAndKeepsTheCleanedText) {
    openOn(game::MainMenu::kReportPanel);
    type("problemtxt", "SELECT the wheel is stuck");
    press("btnsendproblem");
    ASSERT_TRUE(until([&] { return !answers(kSendError).empty(); }));
    EXPECT_EQ(label("problemstat"), "error");
    // The space that followed "SELECT" stays at the front, and the field keeps the cleaned text so
    // the player can send it again.
    EXPECT_EQ(input("problemtxt").text(), " the wheel is stuck");
    EXPECT_FALSE(shown("problemsended"));
    EXPECT_EQ(dialogLines("problemstat").front()["text"], "Sendin message...");
}

}  // namespace menutest
