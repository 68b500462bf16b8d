/*
 * Builds the end panel's objects once and later fills them from an EndSummary. build() must run
 * first: it creates the winner card and the blank rows and keeps pointers to the parts that
 * change. show() then writes the winner card and asks ranking() for the order, so a row stands for
 * a finishing place and takes its seat only at that moment. showRow() gives the row that seat's
 * pictures, texts and colour, and sets its bars and fair line from barHeight() and fairHeight(),
 * which must share one scale to be comparable.
 */
#include "presentation/EndScreen.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr engine::Color kInk{0.17f, 0.14f, 0.25f, 1};
constexpr engine::Color kSoftInk{0.29f, 0.25f, 0.4f, 1};
// The seats' colours as the panels and pieces show them, darkened for text on cream.
constexpr std::array<engine::Color, 4> kSeatText{{{0.09f, 0.34f, 0.78f, 1},
                                                  {0.77f, 0.12f, 0.17f, 1},
                                                  {0.1f, 0.56f, 0.23f, 1},
                                                  {0.75f, 0.4f, 0, 1}}};
// Rows are 112 tall, so a gap of 125 leaves 13 units between them; the last one sits at 90 - 3 *
// 125 = -285.
constexpr float kRowTop = 90, kRowGap = 125;
// Bars 26 wide every 34 units stand 8 apart, the last centred at 94 + 5 * 34 = 264, inside the
// row's right edge at 295.
constexpr float kBarsLeft = 94, kBarGap = 34, kBarWidth = 26, kBarBase = -12;

GameObject& element(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 at,
                    Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    o.addComponent<engine::RectTransform>().place(at, size);
    return o;
}

// An empty `sprite` loads nothing; such pictures get theirs when show() runs.
engine::Image& picture(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 at,
                       Vec2 size, const std::string& sprite = "") {
    auto& img = element(scene, name, parent, at, size).addComponent<engine::Image>();
    img.raycastTarget = false;
    if (!sprite.empty()) img.sprite = scene.engine().resources().loadSprite(sprite);
    return img;
}

engine::Text& label(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 at,
                    Vec2 size, float fontSize, engine::Text::Alignment align,
                    engine::Color colour = kInk) {
    auto& t = element(scene, name, parent, at, size).addComponent<engine::Text>();
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = colour;
    return t;
}

// `index` only sets the height on the panel; the seat is not known yet, so whatever depends on it
// stays empty.
EndScreen::Row makeRow(engine::Scene& scene, GameObject& panel, int index) {
    using A = engine::Text::Alignment;
    EndScreen::Row row;
    const float y = kRowTop - kRowGap * static_cast<float>(index);
    GameObject& root = element(scene, "row_" + std::to_string(index), panel, {0, y}, {590, 112});
    row.root = &root;
    row.plate = &picture(scene, "plate", root, {0, 0}, {590, 112});
    row.place = &picture(scene, "place", root, {-252, 0}, {64, 64});
    row.avatar = &picture(scene, "avatar", root, {-172, 0}, {86, 86});
    row.name = &label(scene, "name", root, {-35, 24}, {170, 34}, 24, A::MiddleLeft);
    row.where = &label(scene, "where", root, {-35, -4}, {170, 26}, 18, A::MiddleLeft, kSoftInk);
    row.throws = &label(scene, "throws", root, {-35, -30}, {170, 24}, 16, A::MiddleLeft, kSoftInk);
    for (int f = 0; f < DiceTally::kFaces; ++f) {
        const float x = kBarsLeft + kBarGap * static_cast<float>(f);
        // The bar grows upwards from the base line: its rectangle is moved as it is sized.
        row.bars[static_cast<std::size_t>(f)] =
            &picture(scene, "bar_" + std::to_string(f + 1), root, {x, kBarBase}, {kBarWidth, 0},
                     "Textures/ui/end/bar");
        label(scene, "face_" + std::to_string(f + 1), root, {x, kBarBase - 15}, {kBarWidth, 20}, 16,
              A::MiddleCenter, kSoftInk)
            .text = std::to_string(f + 1);
    }
    // The middle of the six bars, 94 + 34 * 2.5 = 179. The line is 210 wide, so it sticks out past
    // the outer bars on both sides.
    const float barsMiddle = kBarsLeft + kBarGap * (DiceTally::kFaces - 1) / 2.0f;
    row.fair = &picture(scene, "fair", root, {barsMiddle, kBarBase},
                        {kBarGap * DiceTally::kFaces + 6, 8}, "Textures/ui/end/fair");
    return row;
}

// The position is taken as the rectangle's centre, so it rises by half the height: 48 units on a
// base of -12 put the centre at 12 and the lower edge at -12. Working from `baseY` and not from
// the present position lets a bar be sized again without drifting.
void sizeUpwards(engine::Image& img, float baseY, float height) {
    auto* rt = img.gameObject().getComponent<engine::RectTransform>();
    if (!rt) return;
    const Vec2 at = rt->anchoredPosition();
    rt->setSizeDelta({rt->sizeDelta().x, height});
    rt->setAnchoredPosition({at.x, baseY + height / 2});
}

std::string whereText(const SeatResult& seat, bool won) {
    // Tested first, so the winner's square is not looked at.
    if (won) return "reached the end";
    if (seat.square < 0) return "never left the start";
    return "on square " + std::to_string(seat.square);
}

std::string throwsText(int throws) {
    return std::to_string(throws) + (throws == 1 ? " throw" : " throws");
}

std::string avatarPicture(int seat, int avatar) {
    return "Textures/avatar/img/" + std::to_string(seat) + "/" + std::to_string(avatar);
}
}  // namespace

EndScreen& EndScreen::build(engine::Scene& scene, GameObject& panel) {
    using A = engine::Text::Alignment;
    GameObject& root = element(scene, "summary", panel, {0, 0}, {640, 1080});
    auto& screen = root.addComponent<EndScreen>();
    picture(scene, "winnercrown", root, {-190, 350}, {76, 76}, "Textures/ui/role");
    screen.winnerAvatar = &picture(scene, "winneravatar", root, {-190, 250}, {150, 150});
    screen.winnerName = &label(scene, "winnername", root, {70, 278}, {330, 56}, 40, A::MiddleLeft);
    screen.winnerCaption =
        &label(scene, "winnercaption", root, {70, 226}, {330, 36}, 26, A::MiddleLeft);
    for (int i = 0; i < DiceTally::kSeats; ++i)
        screen.rows[static_cast<std::size_t>(i)] = makeRow(scene, root, i);
    label(scene, "legend", root, {0, -386}, {600, 30}, 19, A::MiddleCenter, {1, 1, 1, 0.95f}).text =
        "Bars: how often each face came up.  Line: fair dice.";
    return screen;
}

// The scale is the seat's own: its highest count or the fair count, whichever is larger, reaches
// 58 / 1.2, about 48 units. With 9 throws the fair count is 3; if the highest face came up 6
// times, its bar is 48 tall and a face seen twice gets 16.
float EndScreen::barHeight(const DiceTally& dice, int seat, int face) {
    float top = static_cast<float>(dice.expectedPerFace(seat));
    for (int f = 1; f <= DiceTally::kFaces; ++f)
        top = std::max(top, static_cast<float>(dice.count(seat, f)));
    // Without throws every count is zero, and the division below would be by zero.
    if (top <= 0) return 0;
    return kBarHeight / 1.2f * static_cast<float>(dice.count(seat, face)) / top;
}

// Must find the same `top` as barHeight(), or the line would no longer match the bars. In the
// example there it lies at 48 * 3 / 6 = 24.
float EndScreen::fairHeight(const DiceTally& dice, int seat) {
    float top = static_cast<float>(dice.expectedPerFace(seat));
    for (int f = 1; f <= DiceTally::kFaces; ++f)
        top = std::max(top, static_cast<float>(dice.count(seat, f)));
    if (top <= 0) return 0;
    return kBarHeight / 1.2f * static_cast<float>(dice.expectedPerFace(seat)) / top;
}

void EndScreen::show(const EndSummary& summary) {
    engine::Resources& res = engine().resources();
    const bool hasWinner = summary.winner >= 0 && summary.winner < DiceTally::kSeats;
    // The winner indexes both the seats and the colours, so one out of range must not get past
    // here; the card is then left as it was, while the rows are still filled.
    if (hasWinner) {
        const SeatResult& w = summary.seats[static_cast<std::size_t>(summary.winner)];
        if (winnerAvatar)
            winnerAvatar->sprite = res.loadSprite(avatarPicture(summary.winner, w.avatar));
        if (winnerName) {
            winnerName->text = w.name.empty() ? "Seat " + std::to_string(summary.winner) : w.name;
            winnerName->color = kSeatText[static_cast<std::size_t>(summary.winner)];
        }
        if (winnerCaption) winnerCaption->text = "wins the race!";
    }
    const auto order = summary.ranking();
    for (std::size_t i = 0; i < rows.size(); ++i)
        showRow(rows[i], static_cast<int>(i) + 1, order[i], summary);
}

void EndScreen::showRow(Row& row, int place, int seat, const EndSummary& summary) {
    engine::Resources& res = engine().resources();
    const SeatResult& result = summary.seats[static_cast<std::size_t>(seat)];
    const std::string s = std::to_string(seat);
    if (row.plate) row.plate->sprite = res.loadSprite("Textures/ui/end/row_" + s);
    if (row.place)
        row.place->sprite = res.loadSprite("Textures/ui/end/place_" + std::to_string(place));
    if (row.avatar) row.avatar->sprite = res.loadSprite(avatarPicture(seat, result.avatar));
    if (row.name) {
        row.name->text = result.name.empty() ? "Seat " + s : result.name;
        row.name->color = kSeatText[static_cast<std::size_t>(seat)];
    }
    if (row.where) row.where->text = whereText(result, seat == summary.winner);
    if (row.throws) row.throws->text = throwsText(summary.dice.throws(seat));
    for (int f = 1; f <= DiceTally::kFaces; ++f)
        if (engine::Image* bar = row.bars[static_cast<std::size_t>(f - 1)]) {
            sizeUpwards(*bar, kBarBase, barHeight(summary.dice, seat, f));
            bar->color = kSeatText[static_cast<std::size_t>(seat)];
        }
    // The line is moved, not stretched: its centre goes to the height where a bar of the fair
    // count would end.
    if (row.fair) {
        auto* rt = row.fair->gameObject().getComponent<engine::RectTransform>();
        if (rt)
            rt->setAnchoredPosition(
                {rt->anchoredPosition().x, kBarBase + fairHeight(summary.dice, seat)});
        // With no throws the line would lie on the base and tell nothing. Setting it both ways
        // brings it back on a later call.
        row.fair->gameObject().setActive(summary.dice.throws(seat) > 0);
    }
}

}  // namespace game
