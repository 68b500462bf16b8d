// The news dialog: what it shows, and news that shows once per device.

#include "ProfileDialogsScene.hpp"
#include "engine/text/PersianShaper.hpp"
#include "profile/backend/BackendRoutines.hpp"

namespace menutest {

namespace {
const std::string kNews = "/pelion/msg/morvaleNet/msg.php";
}

using News = ProfileDialogsScene;

TEST_F(News, AMessageShowsItsLinesShapedEachOnItsOwn) {
    const std::string hello = "\u0633\u0644\u0627\u0645";  // "salam"
    const std::string world = "\u062F\u0646\u06CC\u0627";  // "donya"
    const struct {
        std::string sent, shown;
    } cases[] = {
        {"HelloNNNWorld", "Hello\nWorld"},
        {hello + "NNN" + world,
         engine::text::shapePersian(hello) + "\n" + engine::text::shapePersian(world)},
        {"Hello\nWorld", "Hello\nWorld"},  // breaks already made stay as they are
    };
    openOn(game::MainMenu::kHomePanel);
    for (const auto& c : cases) {
        menu().showMessage(c.sent);
        frames(1);
        EXPECT_TRUE(shown("MSG")) << c.sent;
        EXPECT_EQ(label("MSGtxt"), c.shown) << c.sent;
        const auto lines = dialogLines("MSG");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["text"], c.shown);
        press("MSG/card/close");
        EXPECT_FALSE(shown("MSG"));
    }
}

// The shell starts the news request when the menu starts; here each entry starts it too,
// as the shell does, so that the news is tried over two entries on its own.
TEST_F(News, NewsShowsOncePerDeviceAndOnlyForThisVersion) {
    const struct {
        int version;
        int shownTimes;
        int lastMsg;
    } cases[] = {{60, 1, 5}, {61, 1, 5}, {59, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        backend().reply(kNews, {{200, "!5xxxHelloNNNfriendsxxx" + std::to_string(c.version)}});
        engine.log().openInMemory();
        game::playerinfo::setLastMsg(4);
        for (int entry = 0; entry < 2; ++entry) {
            openOn(game::MainMenu::kHomePanel);
            game::MainMenu& m = menu();
            const engine::RoutineHandle news = m.startRoutine(game::backend::fetchNews(
                engine.http(), backend().base(), [&m](const std::string& t) { m.showMessage(t); },
                m.ver));
            ASSERT_TRUE(until([&] { return !engine.scene()->scheduler().isRunning(news); }));
        }
        EXPECT_EQ(static_cast<int>(dialogLines("MSG").size()), c.shownTimes);
        if (c.shownTimes > 0) {
            EXPECT_EQ(dialogLines("MSG")[0]["text"], "Hello\nfriends");
        }
        EXPECT_EQ(game::playerinfo::lastMsg(), c.lastMsg);
    }
}

}  // namespace menutest
