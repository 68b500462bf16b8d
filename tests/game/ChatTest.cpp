// The in-match chat: against the computer stickers and lines show at once; in a match
// between people they are sent, and show when the game server relays them back.

#include "engine/text/PersianShaper.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Drives the chat through the manager's own handlers. The calls whose names end in _net or Net
// stand for messages arriving from the relay, so a test can look at what was sent before anything
// comes back.
struct ChatTest : ::testing::Test {
    Match m;
    void SetUp() override {
        m.start(json{{"scene", "GameScene_0"}});
        m.engine.step(kFrame);
    }
    void TearDown() override {
        // The mode flags are static and survive the match; they go back to play against the
        // computer, which the tests that do not call relayed() rely on.
        game::Manager::onlinemode = false;
        game::Manager::Aimode = true;
        game::Manager::offlinemode = true;
    }
    game::Manager& mgr() { return m.manager(); }
    // A match between people, this device at `seat`.
    void relayed(int seat) {
        game::Manager::onlinemode = true;
        game::Manager::Aimode = false;
        game::Manager::offlinemode = false;
        game::Server::Myturn = seat;
    }
    bool balloon(int s) { return mgr().Chatballon[static_cast<std::size_t>(s)]->activeSelf(); }
    const engine::Text& phrase(int s) { return *mgr().msgshow[static_cast<std::size_t>(s)]; }
    const engine::Image& emoji(int s) { return *mgr().emojishow[static_cast<std::size_t>(s)]; }
    bool panelOpen() { return mgr().stickerChat->activeSelf() && mgr().btnchatSticker_; }
    std::vector<std::string> sentChat() {
        // Keeps the chat messages in the order sent and leaves out the match's other traffic: "ch"
        // covers chtxt, chemj, chtN and chttyp, while clrcht needs a check of its own.
        std::vector<std::string> out;
        for (const auto& s : mgr().server->sent)
            if (s.rfind("ch", 0) == 0 || s.rfind("clrcht", 0) == 0) out.push_back(s);
        return out;
    }
    float historyHeight() {
        return mgr().txtchat->gameObject().getComponent<engine::RectTransform>()->sizeDelta().y;
    }
    void name(int s, const std::string& n) { m.seat(s).username->text = n; }
};
}  // namespace

TEST_F(ChatTest, AgainstTheComputerAStickerShowsAtOnceAndNothingIsSent) {
    mgr().OnBtnStickerClick();
    ASSERT_TRUE(panelOpen());
    mgr().OnchatSticker_emoji(4);
    EXPECT_FALSE(panelOpen()) << "sending closes the panel";
    EXPECT_TRUE(balloon(0));
    EXPECT_TRUE(emoji(0).gameObject().activeSelf());
    EXPECT_EQ(emoji(0).sprite.path, "Textures/ui/chatsticker/emoji/4");
    EXPECT_FALSE(phrase(0).gameObject().activeSelf());

    mgr().OnchatSticker_txt(9);
    EXPECT_EQ(phrase(0).text, "Move!");
    EXPECT_TRUE(phrase(0).gameObject().activeSelf());
    EXPECT_FALSE(emoji(0).gameObject().activeSelf()) << "the phrase replaces the emoji";
    EXPECT_TRUE(sentChat().empty());
}

TEST_F(ChatTest, RelayedAStickerIsSentAndShowsOnlyWhenItComesBack) {
    relayed(3);
    mgr().OnchatSticker_txt_net(0, 1);  // seat 0 said hello a while ago
    ASSERT_TRUE(balloon(0));
    mgr().OnBtnStickerClick();
    mgr().OnchatSticker_txt(9);
    // The message carries this device's seat, 3, and then the index of the phrase, 9.
    EXPECT_EQ(sentChat(), std::vector<std::string>{"chtxt#3#9"});
    EXPECT_FALSE(balloon(0)) << "seat 0's balloon is cleared on sending";
    EXPECT_FALSE(balloon(3)) << "nothing shows before the relay";
    EXPECT_FALSE(panelOpen());

    mgr().OnBtnStickerClick();  // open again: the relay closes it, whoever sent
    mgr().OnchatSticker_txt_net(3, 9);
    EXPECT_TRUE(balloon(3));
    EXPECT_EQ(phrase(3).text, "Move!");
    EXPECT_FALSE(panelOpen());

    mgr().OnchatSticker_emoji(12);
    EXPECT_EQ(sentChat().back(), "chemj#3#12");
    // Answering for seat 2 shows that the balloon follows the seat named in the relayed call, not
    // the seat of this device.
    mgr().OnchatSticker_emoji_net(2, 12);
    EXPECT_TRUE(balloon(2));
    EXPECT_EQ(emoji(2).sprite.path, "Textures/ui/chatsticker/emoji/12");
    EXPECT_TRUE(balloon(3)) << "a balloon stays until its own seat's next sticker";
}

TEST_F(ChatTest, ARelayedStickerThatNamesNoSeatPhraseOrPictureIsIgnored) {
    relayed(1);
    struct Case {
        int seat, id;
    };
    // Seats run from 0 to 3 and phrases from 0 to 21, so each pair has one number just outside its
    // range. A sticker that is accepted closes the panel, so a panel still open shows that the
    // call was dropped.
    for (Case c : {Case{-1, 0}, Case{4, 0}, Case{0, 22}, Case{0, -1}}) {
        mgr().OnBtnStickerClick();
        ASSERT_TRUE(panelOpen());
        mgr().OnchatSticker_txt_net(c.seat, c.id);
        mgr().OnchatSticker_emoji_net(c.seat, c.id);
        EXPECT_TRUE(panelOpen()) << c.seat << " " << c.id;
        for (int s = 0; s < 4; ++s) EXPECT_FALSE(balloon(s)) << c.seat << " " << c.id;
        // The same button toggles: this press closes the panel so that the next round's press
        // opens it.
        mgr().OnBtnStickerClick();
    }
}

TEST_F(ChatTest, ThePhraseButtonsSayTheirPhrasesAndSendThem) {
    // The first phrase, the last and one in between; index 22 is refused in the test above.
    for (int id : {0, 9, 21}) {
        engine::GameObject* b =
            m.engine.scene()->find("/Canvas/stickerChat/phrases/phrase_" + std::to_string(id));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->child("label")->getComponent<engine::Text>()->text,
                  mgr().chat_txt[static_cast<std::size_t>(id)]);
    }
    EXPECT_EQ(mgr().chat_txt[9], "Move!");
    mgr().OnBtnStickerClick();
    // Goes through the button's own binding, which has to carry the right index to the manager.
    ASSERT_TRUE(m.engine.scene()
                    ->find("/Canvas/stickerChat/phrases/phrase_9")
                    ->getComponent<engine::Button>()
                    ->click());
    EXPECT_EQ(phrase(0).text, "Move!");
}

TEST_F(ChatTest, TheTabsSwapPagesAndPictures) {
    mgr().OnchatSticker(1);
    EXPECT_FALSE(mgr().chatStickerpanel[0]->activeSelf());
    EXPECT_TRUE(mgr().chatStickerpanel[1]->activeSelf());
    EXPECT_EQ(mgr().chatSticker_txt->sprite.path, "Textures/ui/chatsticker/btn-TXT2");
    EXPECT_EQ(mgr().chatSticker_emoji->sprite.path, "Textures/ui/chatsticker/btn-eMOJI1");
    mgr().OnchatSticker(0);
    EXPECT_TRUE(mgr().chatStickerpanel[0]->activeSelf());
    EXPECT_FALSE(mgr().chatStickerpanel[1]->activeSelf());
    EXPECT_EQ(mgr().chatSticker_txt->sprite.path, "Textures/ui/chatsticker/btn-TXT1");
    EXPECT_EQ(mgr().chatSticker_emoji->sprite.path, "Textures/ui/chatsticker/btn-eMOJI2");
}

TEST_F(ChatTest, RelayedLinesFillTheHistoryWhichGrowsPastTwelvePieces) {
    relayed(0);
    name(2, "Sara");
    mgr().txtchatTyp->text = "Sarais writing ";
    // Moved away from 0 first, so that the return to 0 below is seen to come from the new line.
    mgr().scbar->setValue(1);
    mgr().chatNet(2, "hi");
    EXPECT_EQ(mgr().txtchat->text, "hi : Sara\n\r");
    EXPECT_EQ(mgr().txtchatTyp->text, "") << "a line ends the typing notice";
    EXPECT_EQ(mgr().scbar->value(), 0) << "the newest line shows";
    // Pieces are what the line ends split the text into, one more than there are lines: these make
    // 4 lines and 5 pieces, and the 7 that follow make 12.
    for (int i = 0; i < 3; ++i) mgr().chatNet(1, "x");
    EXPECT_EQ(historyHeight(), 251) << "5 pieces";
    for (int i = 0; i < 7; ++i) mgr().chatNet(1, "x");
    EXPECT_EQ(historyHeight(), 288) << "12 pieces";
    // There is no seat 7; an accepted line would have been the thirteenth piece, and the height
    // shows that none was added.
    mgr().chatNet(7, "from nowhere");
    EXPECT_EQ(historyHeight(), 288);

    // The window shows the newest lines; an arrow press scrolls a line back.
    mgr().Chat->setActive(true);
    auto* content = mgr().txtchat->gameObject().getComponent<engine::RectTransform>();
    // (The window leaves 4 units free above and below the text.)
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 288 - 251 - 4);
    // The text is 288 - 251 = 37 units taller than the window. One press scrolls 24 of them, so
    // the bar goes from 0 to 24 / 37, about 0.65, and the content from 37 - 4 = 33 down to 9.
    EXPECT_TRUE(mgr().scbar->gameObject().child("up")->getComponent<engine::Button>()->click());
    EXPECT_NEAR(mgr().scbar->value(), 24.0f / 37, 1e-5);
    EXPECT_NEAR(content->anchoredPosition().y, 37 - 24 - 4, 1e-4);
}

TEST_F(ChatTest, ALineIsAddedHereAgainstTheComputerAndSentBetweenPeople) {
    name(0, "Ana");
    const std::string typed = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";  // "salaam", logical order
    const std::string shaped = engine::text::shapePersian(typed);
    // Without this difference, a chat that skipped the shaping would pass the comparisons below.
    ASSERT_NE(shaped, typed);
    mgr().chat();
    EXPECT_EQ(mgr().txtchat->text, "") << "an empty line is not sent";
    mgr().txtchatSend->setText(typed);
    EXPECT_EQ(mgr().txtchatSendfa->text, shaped) << "the preview reads right to left";
    mgr().chat();
    EXPECT_EQ(mgr().txtchat->text, shaped + " : Ana\n");
    EXPECT_EQ(mgr().txtchatSend->text(), "");
    EXPECT_EQ(mgr().txtchatSendfa->text, "");

    relayed(1);
    mgr().txtchatSend->setText(typed);
    mgr().chat();
    // What goes out is the shaped text, the same as in the preview, behind this device's seat.
    EXPECT_EQ(sentChat(), std::vector<std::string>{"chtN#1#" + shaped});
    EXPECT_EQ(mgr().txtchat->text, shaped + " : Ana\n") << "the line waits for the relay";
}

TEST_F(ChatTest, TypingIsReportedEveryTenthOfASecondOnlyBetweenPeopleAfterTheEnd) {
    relayed(2);
    mgr().startRoutine(mgr().activechat());
    // The chat opens one second in: 0.95 is just before that and 1.05 just after.
    m.runFor(0.95);
    EXPECT_FALSE(mgr().Chat->activeSelf());
    m.runFor(0.1);
    EXPECT_TRUE(mgr().Chat->activeSelf());
    m.runFor(2);
    EXPECT_TRUE(sentChat().empty()) << "the match is still running";
    mgr().GameEnd = true;
    // Spaces alone count as nothing typed, so clrcht goes out; further down, " hi " counts as
    // typing. One second at a tenth each gives about 10 messages, with one more or less allowed
    // for frames that do not line up with the interval.
    mgr().txtchatSend->setText("   ");
    m.runFor(1.0);
    const auto blank = sentChat();
    EXPECT_GE(blank.size(), 9u);
    EXPECT_LE(blank.size(), 11u);
    for (const auto& s : blank) EXPECT_EQ(s, "clrcht#2");
    mgr().txtchatSend->setText(" hi ");
    m.runFor(0.2);
    EXPECT_EQ(sentChat().back(), "chttyp#2");

    const auto before = sentChat().size();
    // The routine is still running and reads the mode as it goes, so switching it midway stops the
    // messages.
    game::Manager::Aimode = true;
    m.runFor(0.5);
    EXPECT_EQ(sentChat().size(), before) << "against the computer nobody is told";
}

TEST_F(ChatTest, TheTypingNoticeNamesAnotherSeatAndNeverThisOne) {
    relayed(1);
    name(1, "Me");
    name(3, "Sara");
    // A report of this device's own typing must change nothing when it is relayed back, neither
    // setting the notice here nor clearing it further down.
    mgr().chattypNet(1);
    EXPECT_EQ(mgr().txtchatTyp->text, "");
    mgr().chattypNet(3);
    EXPECT_EQ(mgr().txtchatTyp->text, "Sarais writing ");
    mgr().chatclrNet(1);
    EXPECT_EQ(mgr().txtchatTyp->text, "Sarais writing ") << "this seat's clear is no news";
    mgr().chatclrNet(3);
    EXPECT_EQ(mgr().txtchatTyp->text, "");
}

TEST_F(ChatTest, AgainstTheComputerTheChatOpensWithALineFromSeatOne) {
    game::Server::Aiusername1 = "Bot";
    mgr().openEndChat();
    m.runFor(2.05);
    ASSERT_TRUE(mgr().Chat->activeSelf());
    const std::string& line = mgr().txtchat->text;
    ASSERT_EQ(line.rfind("Bot : ", 0), 0u) << line;
    // Keeps size() - 8 below from wrapping around. The 6 characters of "Bot : " and the 2 of the
    // line end are cut off, and what is left has to be one of the entries in Aichat.
    ASSERT_GE(line.size(), 8u);
    EXPECT_EQ(line.substr(line.size() - 2), "\n\r");
    const std::string said = line.substr(6, line.size() - 8);
    EXPECT_NE(std::find(mgr().Aichat.begin(), mgr().Aichat.end(), said), mgr().Aichat.end());

    mgr().closeEndChat();
    mgr().openEndChat();  // opened again: the window, no second line
    m.runFor(3);
    EXPECT_TRUE(mgr().Chat->activeSelf());
    EXPECT_EQ(mgr().txtchat->text, line);
}
