// The chat of a game scene: the sticker button in the bottom right corner with its panel of
// phrases and emoji, and the chat window that the end panel's chat button opens.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/ChatText.hpp"
#include "presentation/HistoryScroll.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr engine::Color kInk{0.17f, 0.14f, 0.25f, 1};
constexpr engine::Color kSoftInk{0.36f, 0.32f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Returns the new Image so a caller can go on setting it up, as historyWindow does when it turns
// raycastTarget off. An empty path skips the load and leaves the Image with its default sprite.
engine::Image& picture(engine::Scene& scene, GameObject& o, const std::string& sprite) {
    auto& img = o.addComponent<engine::Image>();
    if (!sprite.empty()) img.sprite = scene.engine().resources().loadSprite(sprite);
    return img;
}

engine::Text& label(GameObject& o, std::string value, float size, engine::Text::Alignment a,
                    engine::Color colour) {
    auto& t = o.addComponent<engine::Text>(std::move(value));
    t.fontSize = size;
    t.alignment = a;
    t.color = colour;
    return t;
}

// Builds the element, its picture and its Button in one go. The operation travels as text, so the
// compiler can't check it: the string has to match a name that the target answers to, and renaming
// an operation means changing it here too.
GameObject& pressable(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 at,
                      Vec2 size, engine::Component& target, const std::string& operation,
                      const std::string& sprite) {
    GameObject& o = uiElement(scene, name, &parent, at, size);
    picture(scene, o, sprite);
    o.addComponent<engine::Button>().bind(target, operation);
    return o;
}

// Two columns of the 22 phrases, each a button that sends it.
void phrasePage(engine::Scene& scene, GameObject& page, game::Manager& m) {
    using A = engine::Text::Alignment;
    for (int id = 0; id < game::kPhraseCount; ++id) {
        // Even ids go left and odd ids right, and the integer division gives the row: id 0 lands
        // at (-92, 200), id 1 at (92, 200) and id 5 at (92, 120). Buttons of 176 by 36 on a grid
        // of 184 by 40 keep gaps of 8 and 4.
        const Vec2 at{id % 2 == 0 ? -92.0f : 92.0f, 200.0f - 40 * static_cast<float>(id / 2)};
        GameObject& b =
            pressable(scene, "phrase_" + std::to_string(id), page, at, {176, 36}, m,
                      "OnchatSticker_txt_" + std::to_string(id), "Textures/ui/chatsticker/phrase");
        // The label takes its own copy of the text, so chat_txt must be filled before the panel is
        // built; a later change to the array doesn't reach the button.
        label(uiElement(scene, "label", &b, {0, 0}, {164, 32}),
              m.chat_txt[static_cast<std::size_t>(id)], 18, A::MiddleCenter, kInk);
    }
}

// Four columns of the emoji pictures, each a button that sends it.
void emojiPage(engine::Scene& scene, GameObject& page, game::Manager& m) {
    for (int id = 0; id < game::kEmojiCount; ++id) {
        // Id 5 falls in column 1 of row 1, which gives (-44, 114). The 68-wide pictures stand 88
        // apart sideways and 76 apart downwards.
        const Vec2 at{-132.0f + 88 * static_cast<float>(id % 4),
                      190.0f - 76 * static_cast<float>(id / 4)};
        // The same id picks both the operation and the picture, so what is pressed and what is
        // sent stay in step.
        pressable(scene, "emoji_" + std::to_string(id), page, at, {68, 68}, m,
                  "OnchatSticker_emoji_" + std::to_string(id), game::emojiPicture(id));
    }
}
}  // namespace

void stickerButton(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    // Anchored in the bottom right corner; the frame update eases it out while the panel is
    // open.
    GameObject& button = pressable(scene, "btnchatSticker", canvas, {0, 0}, {64, 64}, m,
                                   "OnBtnStickerClick", "Textures/ui/btn/BTN-Sticker");
    auto* rt = button.getComponent<engine::RectTransform>();
    // Both anchors sit on the corner (1, 0), so the position set next counts from there: 30 to the
    // left and 56 up. It replaces the {0, 0} handed to pressable.
    rt->setAnchors({1, 0}, {1, 0});
    rt->setAnchoredPosition({-30, 56});
    m.btnchatSticker = &button;

    GameObject& panel = uiElement(scene, "stickerChat", &canvas, {0, 0}, {400, 540});
    auto* panelRt = panel.getComponent<engine::RectTransform>();
    panelRt->setAnchors({1, 0}, {1, 0});
    // Above the own panel's balloon, so a sticker just sent shows beside it.
    panelRt->setAnchoredPosition({-215, 480});
    picture(scene, panel, "Textures/ui/chatsticker/panel");
    m.stickerChat = &panel;
    // The tab operations end in the page number, 0 for phrases and 1 for emoji, which is also the
    // index into chatStickerpanel. Keep the two orders alike.
    const std::array<GameObject*, 2> tabs = {
        &pressable(scene, "tab_txt", panel, {-40, 232}, {64, 64}, m, "OnchatSticker_0",
                   "Textures/ui/chatsticker/btn-TXT1"),
        &pressable(scene, "tab_emoji", panel, {40, 232}, {64, 64}, m, "OnchatSticker_1",
                   "Textures/ui/chatsticker/btn-eMOJI2")};
    m.chatSticker_txt = tabs[0]->getComponent<engine::Image>();
    m.chatSticker_emoji = tabs[1]->getComponent<engine::Image>();
    for (int p = 0; p < 2; ++p) {
        // Both pages cover the same area of the panel, so just one may be active at a time. The
        // phrases start as the active one.
        GameObject& page =
            uiElement(scene, p == 0 ? "phrases" : "emoji", &panel, {0, -40}, {380, 450});
        m.chatStickerpanel[static_cast<std::size_t>(p)] = &page;
        if (p == 0)
            phrasePage(scene, page, m);
        else
            emojiPage(scene, page, m);
        page.setActive(p == 0);
    }
    panel.setActive(false);
}

namespace {
// The history in its clipped window, with the scroll bar beside it.
void historyWindow(engine::Scene& scene, GameObject& chat, game::Manager& m) {
    using A = engine::Text::Alignment;
    // A margin around the text keeps its first and last letters off the rim.
    GameObject& window = uiElement(scene, "history", &chat, {-18, 50},
                                   {game::kHistoryWidth + 24, game::kHistoryMinHeight + 8});
    picture(scene, window, "Textures/ui/chat/history").raycastTarget = false;
    // The mask belongs on the window, and the text has to be its child to be clipped by it.
    window.addComponent<engine::RectMask>();
    GameObject& lines = uiElement(scene, "txtchat", &window, {0, 0},
                                  {game::kHistoryWidth, game::kHistoryMinHeight});
    m.txtchat = &label(lines, "", 20, A::UpperLeft, kInk);

    GameObject& bar = uiElement(scene, "scbar", &chat, {296, 50}, {30, game::kHistoryMinHeight});
    m.scbar = &bar.addComponent<engine::Scrollbar>();
    auto& scroll = bar.addComponent<game::HistoryScroll>();
    scroll.window = window.getComponent<engine::RectTransform>();
    scroll.content = lines.getComponent<engine::RectTransform>();
    // Matches the 4 left above and below the text by the window's extra height of 8; change the
    // two together.
    scroll.margin = 4;
    // Track and handle start with the same place and size, 183 high. The arrows at 110 above and
    // below are 30 high, so their inner edges lie at 95, just clear of the track's ends at 91.5.
    GameObject& track = uiElement(scene, "track", &bar, {0, 0}, {14, 183});
    picture(scene, track, "Textures/ui/chat/track").raycastTarget = false;
    GameObject& handle = uiElement(scene, "handle", &bar, {0, 0}, {14, 183});
    picture(scene, handle, "Textures/ui/chat/handle").raycastTarget = false;
    scroll.track = track.getComponent<engine::RectTransform>();
    scroll.handle = handle.getComponent<engine::RectTransform>();
    // The arrows are bound to the HistoryScroll on the bar, not to the controller like the other
    // buttons here.
    pressable(scene, "up", bar, {0, 110}, {30, 30}, scroll, "scrollUp", "Textures/ui/chat/up");
    pressable(scene, "down", bar, {0, -110}, {30, 30}, scroll, "scrollDown",
              "Textures/ui/chat/down");
}

// The line being typed, shown shaped for right-to-left reading, and the button that sends it.
void typingRow(engine::Scene& scene, GameObject& chat, game::Manager& m) {
    using A = engine::Text::Alignment;
    m.txtchatTyp = &label(uiElement(scene, "txtchatTyp", &chat, {-18, -100}, {569, 30}), "", 18,
                          A::MiddleLeft, kSoftInk);
    GameObject& field = uiElement(scene, "txtchatSend", &chat, {-44, -170}, {510, 64});
    picture(scene, field, "Textures/ui/chat/field");
    m.txtchatSend = &field.addComponent<engine::InputField>();
    m.txtchatSend->characterLimit = 40;
    // The handlers hold the controller, and below also the input, by reference, so both must live
    // as long as the field can call them.
    m.txtchatSend->onValueChanged = [&m](const std::string&) { m.onchatsendchange(); };
    // Enter sends the line as the send button does; a press elsewhere only ends the typing.
    engine::Input& input = scene.engine().input();
    m.txtchatSend->onEndEdit = [&m, &input](const std::string&) {
        if (input.wasPressed(engine::Key::Enter)) m.chat();
    };
    // A child of the field, so it moves and hides with it. It is aligned to the right, while the
    // txtchatTyp line above the field is aligned to the left.
    m.txtchatSendfa = &label(uiElement(scene, "txtchatSendfa", &field, {0, 0}, {480, 56}), "", 22,
                             A::MiddleRight, kInk);
    pressable(scene, "send", chat, {264, -170}, {72, 72}, m, "chat", "Textures/ui/btn/BTN-Send");
}
}  // namespace

// Fills the controller's chat pointers while building, so they are set even though the window
// stays hidden until it is opened.
void endChat(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    using A = engine::Text::Alignment;
    GameObject& chat = uiElement(scene, "Chat", &canvas, {0, 40}, {660, 520});
    picture(scene, chat, "Textures/ui/chat/window");
    m.Chat = &chat;
    label(uiElement(scene, "title", &chat, {0, 214}, {300, 50}), "Chat", 32, A::MiddleCenter,
          kWhite);
    pressable(scene, "close", chat, {282, 214}, {60, 60}, m, "closeEndChat",
              "Textures/ui/btn/BTN-Close");
    historyWindow(scene, chat, m);
    typingRow(scene, chat, m);
    chat.setActive(false);
}

}  // namespace scenes::detail
