// The chat works with the mouse in the window: the sticker button opens the panel, a phrase
// or an emoji lands in the own balloon, and after the match the end panel's chat button opens
// the chat window, where a clicked field takes Persian typing and the send button adds the
// shaped line. Set DICERACE_CHAT_SHOTS to a folder to keep the three pictures it draws.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/sdl/GameView.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Sara, Nima and "hello friend" in logical order, as they are typed.
const std::string kSara = "\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa7";
const std::string kNima = "\xd9\x86\xdb\x8c\xd9\x85\xd8\xa7";
const std::string kHello =
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x88\xd8\xb3\xd8\xaa \xd9\x85\xd9\x86";

struct ChatWindowTest : ::testing::Test {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    std::unique_ptr<engine::sdl::GameView> view;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        windowtest::useOffscreenDrivers();
        std::string error;
        view = engine::sdl::GameView::open({450, 800, "test", true}, scenes::assetDir(), &error);
        ASSERT_TRUE(view) << error;
        engine = std::make_unique<engine::Engine>(5);
        view->connect(*engine);
        game::Server::resetSeatTable();
        game::playerinfo::useStore(&prefs, &engine->random(), &engine->clock());
        game::playerinfo::setUsername(engine::text::shapePersian(kSara));
        scenes::prepareOfflineMatch(*engine);
        game::Server::Aiusername1 = engine::text::shapePersian(kNima);
        scenes::registerScenes(*engine);
        ASSERT_TRUE(engine->loadScene("GameScene_0"));
    }
    void TearDown() override {
        engine.reset();
        game::playerinfo::useStore(nullptr, nullptr, nullptr);
    }
    game::Manager& mgr() { return *game::Manager::getinstance; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            view->pumpInput(*engine);
            engine->step(kFrame);
            view->draw(*engine);
        }
    }
    void push(SDL_Event e) {
        e.button.windowID = SDL_GetWindowID(view->window().window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A left click on the middle of the element at `path`, as SDL reports a real one.
    void click(const std::string& path) {
        engine::GameObject* o = engine->scene()->find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        const engine::Vec2 at = o->getComponent<engine::RectTransform>()->canvasRect().centre();
        const engine::Vec2 p = view->viewport().canvasToPixel(at);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            push(e);
        }
        frames(2);
    }
    void type(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
        push(e);
        frames(1);
    }
    void shoot(const std::string& name) {
        const char* folder = std::getenv("DICERACE_CHAT_SHOTS");
        if (!folder) return;
        std::string error;
        EXPECT_TRUE(view->window().screenshot(
            (std::filesystem::path(folder) / (name + ".png")).string(), &error))
            << error;
    }
    bool balloonShows(int s) { return mgr().Chatballon[static_cast<std::size_t>(s)]->activeSelf(); }
};
}  // namespace

TEST_F(ChatWindowTest, StickersAndTheEndChatWorkWithTheMouse) {
    frames(90);
    click("/Canvas/btnchatSticker");
    ASSERT_TRUE(mgr().stickerChat->activeSelf());
    frames(30);
    shoot("chat_phrases");
    click("/Canvas/stickerChat/phrases/phrase_16");
    EXPECT_FALSE(mgr().stickerChat->activeSelf());
    ASSERT_TRUE(balloonShows(0));
    EXPECT_EQ(mgr().msgshow[0]->text, "nice");

    click("/Canvas/btnchatSticker");
    click("/Canvas/stickerChat/tab_emoji");
    ASSERT_TRUE(mgr().chatStickerpanel[1]->activeSelf());
    frames(30);  // the sticker button eases aside
    shoot("chat_stickers");
    click("/Canvas/stickerChat/emoji/emoji_5");
    EXPECT_EQ(mgr().emojishow[0]->sprite.path, "Textures/ui/chatsticker/emoji/5");
    EXPECT_TRUE(mgr().emojishow[0]->gameObject().activeSelf());

    mgr().winnerId = 0;
    mgr().EndingGame();
    frames(30);
    click("/Canvas/endObj/bg/chat");
    frames(150);  // the window opens after a second, seat 1 speaks a second later
    ASSERT_TRUE(mgr().Chat->activeSelf());
    const std::string nima = engine::text::shapePersian(kNima);
    EXPECT_EQ(mgr().txtchat->text.rfind(nima + " : ", 0), 0u) << mgr().txtchat->text;

    click("/Canvas/Chat/txtchatSend");
    ASSERT_TRUE(mgr().txtchatSend->isFocused());
    frames(1);  // the pump turns text input on a frame after the focus
    type(kHello);
    EXPECT_EQ(mgr().txtchatSend->text(), kHello);
    const std::string hello = engine::text::shapePersian(kHello);
    ASSERT_NE(hello, kHello) << "Persian letters are joined and turned for display";
    EXPECT_EQ(mgr().txtchatSendfa->text, hello);
    click("/Canvas/Chat/send");
    const std::string sara = engine::text::shapePersian(kSara);
    const std::string line = hello + " : " + sara + "\n";
    ASSERT_GE(mgr().txtchat->text.size(), line.size());
    EXPECT_EQ(mgr().txtchat->text.substr(mgr().txtchat->text.size() - line.size()), line);
    EXPECT_EQ(mgr().txtchatSend->text(), "");
    click("/Canvas/Chat/send");  // the field is empty again: nothing more is added
    EXPECT_EQ(mgr().txtchat->text.substr(mgr().txtchat->text.size() - line.size()), line);
    click("/Canvas/Chat/txtchatSend");
    frames(1);
    type("gg");
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    push(enter);
    frames(2);
    const std::string gg = "gg : " + sara + "\n";
    EXPECT_EQ(mgr().txtchat->text.substr(mgr().txtchat->text.size() - gg.size()), gg)
        << "Enter sends too";
    // More lines than the window holds: it shows the newest, and the bar's handle shrinks.
    for (int i = 0; i < 9; ++i) mgr().chatNet(1 + i % 3, engine::text::shapePersian(kHello));
    frames(5);
    EXPECT_LT(mgr().scbar->size(), 1);
    EXPECT_EQ(mgr().scbar->value(), 0);
    for (int i = 0; i < 4; ++i) click("/Canvas/Chat/scbar/up");  // back to the oldest lines
    EXPECT_EQ(mgr().scbar->value(), 1);
    shoot("chat");

    click("/Canvas/Chat/close");
    EXPECT_FALSE(mgr().Chat->activeSelf());
    click("/Canvas/endObj/bg/chat");
    EXPECT_TRUE(mgr().Chat->activeSelf()) << "opened again at once";
}

TEST_F(ChatWindowTest, AtSeatTwoThePanelsAndBalloonsTurn) {
    frames(30);
    game::Server::Myturn = 2;
    mgr().SetupGameOppnent();
    for (int s = 0; s < 4; ++s) mgr().OnchatSticker_txt_net(s, 2 + s);
    frames(5);
    shoot("seat_two");
    // The waiting room turns alike, and names the own colour.
    mgr().wait->setActive(true);
    for (int s = 0; s < 4; ++s) {
        mgr().Waitusername[static_cast<std::size_t>(s)]->text = "guest-" + std::to_string(s);
        mgr()
            .waitavatarUi_[static_cast<std::size_t>(s)][static_cast<std::size_t>(s)]
            ->setLocalScale(1);
    }
    frames(2);
    shoot("waiting_two");
}
