#pragma once

// The end panel's account of the match: the winner's avatar and name, and one row per seat
// in finishing order with its place, avatar, name, square and a bar per die face against the
// count fair dice would give. Built once with the panel, filled when the match ends.

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/EndSummary.hpp"

namespace game {

class EndScreen final : public engine::Component {
public:
    static constexpr float kBarHeight = 58;  // canvas units of the tallest bar

    struct Row {
        engine::GameObject* root = nullptr;
        engine::Image* plate = nullptr;
        engine::Image* place = nullptr;
        engine::Image* avatar = nullptr;
        engine::Text* name = nullptr;
        engine::Text* where = nullptr;
        engine::Text* throws = nullptr;
        std::array<engine::Image*, DiceTally::kFaces> bars{};
        engine::Image* fair = nullptr;
    };

    EndScreen() : engine::Component(Updates::No) {}

    engine::Image* winnerAvatar = nullptr;
    engine::Text* winnerName = nullptr;
    engine::Text* winnerCaption = nullptr;
    std::array<Row, DiceTally::kSeats> rows{};

    // Makes the winner card, the rows and the legend under `panel`.
    static EndScreen& build(engine::Scene& scene, engine::GameObject& panel);

    void show(const EndSummary& summary);

    // Height of a face's bar and of the fair-dice line for a seat, in canvas units: the
    // larger of the highest count and the fair count stands a fifth below the top.
    static float barHeight(const DiceTally& dice, int seat, int face);
    static float fairHeight(const DiceTally& dice, int seat);

private:
    void showRow(Row& row, int place, int seat, const EndSummary& summary);
};

}  // namespace game
