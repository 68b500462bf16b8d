// The in-match chat: phrase and emoji stickers shown in the seats' balloons, and the text
// chat of the end panel. Against the computer everything shows here at once; in a match
// between people a sticker or a line goes to the game server and shows on every device,
// this one included, when it comes back.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"
#include "presentation/ChatText.hpp"
#include "presentation/HistoryScroll.hpp"

namespace game {

void Manager::registerChatCalls() {
    registerCall("OnBtnStickerClick", [this] { OnBtnStickerClick(); });
    registerCall("chat", [this] { chat(); });
    registerCall("chattyp", [this] { chattyp(); });
    registerCall("openEndChat", [this] { openEndChat(); });
    registerCall("closeEndChat", [this] { closeEndChat(); });
    for (int tab = 0; tab < 2; ++tab)
        registerCall("OnchatSticker_" + std::to_string(tab), [this, tab] { OnchatSticker(tab); });
    for (int id = 0; id < kPhraseCount; ++id)
        registerCall("OnchatSticker_txt_" + std::to_string(id),
                     [this, id] { OnchatSticker_txt(id); });
    for (int id = 0; id < kEmojiCount; ++id)
        registerCall("OnchatSticker_emoji_" + std::to_string(id),
                     [this, id] { OnchatSticker_emoji(id); });
}

std::string Manager::seatName(int s) const {
    const player* p = seat(s);
    return p && p->username ? p->username->text : std::string();
}

// ---- stickers --------------------------------------------------------------------------------

void Manager::OnBtnStickerClick() {
    btnchatSticker_ = !btnchatSticker_;
    if (stickerChat) stickerChat->setActive(btnchatSticker_);
}

void Manager::closeStickerPanel() {
    btnchatSticker_ = false;
    if (stickerChat) stickerChat->setActive(false);
}

void Manager::OnchatSticker(int id) {
    if (id != 0 && id != 1) return;
    for (engine::GameObject* page : chatStickerpanel)
        if (page) page->setActive(false);
    const TabPictures tabs = tabPictures(id);
    engine::Resources& res = engine().resources();
    if (chatSticker_txt) chatSticker_txt->sprite = res.loadSprite(tabs.phrases);
    if (chatSticker_emoji) chatSticker_emoji->sprite = res.loadSprite(tabs.emoji);
    if (engine::GameObject* page = chatStickerpanel[static_cast<std::size_t>(id)])
        page->setActive(true);
}

// Hides the seat's balloon with both its contents, then shows the phrase or the emoji in it.
void Manager::showSticker(int s, int phrase, int emoji) {
    const auto at = static_cast<std::size_t>(s);
    if (Chatballon[at]) Chatballon[at]->setActive(false);
    if (emojishow[at]) emojishow[at]->gameObject().setActive(false);
    if (msgshow[at]) msgshow[at]->gameObject().setActive(false);
    if (isPhrase(phrase) && msgshow[at]) {
        msgshow[at]->text = chat_txt[static_cast<std::size_t>(phrase)];
        msgshow[at]->gameObject().setActive(true);
    } else if (isEmoji(emoji) && emojishow[at]) {
        emojishow[at]->sprite = engine().resources().loadSprite(emojiPicture(emoji));
        emojishow[at]->gameObject().setActive(true);
    } else {
        return;
    }
    if (Chatballon[at]) Chatballon[at]->setActive(true);
}

// The balloon hidden on sending is seat 0's whichever seat this device plays: what shows
// next is the relayed copy in the sender's own balloon.
void Manager::OnchatSticker_txt(int id) {
    if (!isPhrase(id)) return;
    closeStickerPanel();
    showSticker(0, -1, -1);
    if (Aimode)
        showSticker(0, id, -1);
    else if (server)
        server->send(online::encode(online::PhraseSticker{Server::Myturn, id}));
}

void Manager::OnchatSticker_emoji(int id) {
    if (!isEmoji(id)) return;
    closeStickerPanel();
    showSticker(0, -1, -1);
    if (Aimode)
        showSticker(0, -1, id);
    else if (server)
        server->send(online::encode(online::EmojiSticker{Server::Myturn, id}));
}

// A relayed sticker this device has no phrase or picture for is dropped whole.
void Manager::OnchatSticker_txt_net(int turn_, int id) {
    if (!isSeat(turn_) || !isPhrase(id)) return;
    closeStickerPanel();
    showSticker(turn_, id, -1);
}

void Manager::OnchatSticker_emoji_net(int turn_, int id) {
    if (!isSeat(turn_) || !isEmoji(id)) return;
    closeStickerPanel();
    showSticker(turn_, -1, id);
}

// ---- the end-of-match chat -------------------------------------------------------------------

void Manager::openEndChat() {
    if (!chatStarted_) {
        chatStarted_ = true;
        startRoutine(activechat());
    } else if (Chat) {
        Chat->setActive(true);
    }
}

void Manager::closeEndChat() {
    if (txtchatSend) txtchatSend->unfocus();
    if (Chat) Chat->setActive(false);
}

engine::Routine Manager::activechat() {
    chatStarted_ = true;
    co_await engine::seconds(1);
    if (Chat) Chat->setActive(true);
    co_await engine::seconds(1);
    invokeRepeating("chattyp", 1.0f, 0.1f);
    if (Aimode && txtchat) {
        const int line = engine().random().range(0, kPhraseCount - 1);
        txtchat->text += computerLine(Server::Aiusername1, Aichat[static_cast<std::size_t>(line)]);
        layOutHistory();
    }
}

void Manager::onchatsendchange() {
    if (txtchatSendfa && txtchatSend)
        txtchatSendfa->text = engine::text::shapePersian(txtchatSend->text());
}

void Manager::chat() {
    if (!txtchatSend || txtchatSend->text().empty()) return;
    const std::string shaped = engine::text::shapePersian(txtchatSend->text());
    if (offlinemode || Aimode) {
        if (txtchat) {
            txtchat->text += personLine(shaped, seatName(0), "\n");
            layOutHistory();
        }
    } else if (server) {
        server->send(online::encode(online::ChatLine{Server::Myturn, shaped}));
    }
    txtchatSend->setText("");
    if (txtchatSendfa) txtchatSendfa->text.clear();
}

void Manager::chatNet(int id, const std::string& str) {
    if (!isSeat(id) || !txtchat) return;
    txtchat->text += personLine(str, seatName(id), "\n\r");
    if (txtchatTyp) txtchatTyp->text.clear();
    layOutHistory();
}

// The history grows a line at a time and the window shows its newest lines.
void Manager::layOutHistory() {
    if (!txtchat) return;
    if (auto* rt = txtchat->gameObject().getComponent<engine::RectTransform>())
        rt->setSizeDelta({kHistoryWidth, historyHeight(txtchat->text)});
    if (!scbar) return;
    scbar->setValue(0);
    if (auto* scroll = scbar->gameObject().getComponent<HistoryScroll>()) scroll->refresh();
}

void Manager::chattyp() {
    if (!relayedPlay() || !GameEnd || !server) return;
    const bool typing = txtchatSend && !isBlank(txtchatSend->text());
    server->send(online::encode(online::Typing{Server::Myturn, typing}));
}

void Manager::chattypNet(int id) {
    if (!isSeat(id) || id == Server::Myturn || !txtchatTyp) return;
    txtchatTyp->text = typingNotice(seatName(id));
}

void Manager::chatclrNet(int id) {
    if (!isSeat(id) || id == Server::Myturn || !txtchatTyp) return;
    txtchatTyp->text.clear();
}

}  // namespace game
