/*
 * Turns seat numbers into positions relative to the local seat and looks the layout up in one
 * fixed table. Callers first get the relative place, then the table entry for it. Resting scales
 * and colours, in contrast, are indexed by the seat's own number.
 */
#include "presentation/SeatLayout.hpp"

#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {
// Indexed by relative place; the scales 1 and 0.75 match those in restingScales.
constexpr std::array<SeatPlace, 4> kPlaces{{
    {{-20, -280}, {0.5f, 0}, {0, 150}, 1, {-64, 45}},
    {{-170, 170}, {0.5f, 1}, {-235, -55}, 0.75f, {37, -70}},
    {{0, 225}, {0.5f, 1}, {0, -55}, 0.75f, {37, -70}},
    {{170, 170}, {0.5f, 1}, {235, -55}, 0.75f, {37, -70}},
}};

constexpr engine::Color rgba(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}
}  // namespace

int relativePlace(int seat, int localSeat) {
    // C++ remainders can be negative, hence the second step: seat 0 seen from seat 3 gives -3,
    // then 1.
    return ((seat - localSeat) % 4 + 4) % 4;
}

const SeatPlace& seatPlace(int relative) {
    return kPlaces[static_cast<std::size_t>(relativePlace(relative, 0))];
}

void anchorBalloon(engine::GameObject& balloon, bool localSeat) {
    if (auto* rt = balloon.getComponent<engine::RectTransform>()) {
        const engine::Vec2 at = localSeat ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{0.5f, 0};
        rt->setAnchors(at, at);
    }
}

std::array<float, 4> restingScales(int localSeat) {
    std::array<float, 4> scales{0.75f, 0.75f, 0.75f, 0.75f};
    // A seat outside 0 to 3 leaves all four panels at 0.75.
    if (localSeat >= 0 && localSeat < 4) scales[static_cast<std::size_t>(localSeat)] = 1.0f;
    return scales;
}

SeatColour seatColour(int seat) {
    switch (seat) {
        case 0:
            return {"Red", rgba(255, 0, 18)};
        case 1:
            return {"blue", rgba(31, 0, 255)};
        case 2:
            return {"Green", rgba(11, 255, 0)};
        case 3:
            return {"Yellow", rgba(255, 248, 0)};
        default:
            return {"", engine::Color{}};
    }
}

}  // namespace game
