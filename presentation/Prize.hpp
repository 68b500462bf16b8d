#pragma once

// The number popup over a piece that gains or loses steps: a sign and a digit picture that
// float upwards for a moment and then go away.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/resources/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

class prize final : public engine::Component {
public:
    static constexpr float riseSpeed = 1.0f;  // units per second
    static constexpr float lifetime = 2.0f;   // seconds from Set to removal

    // [0] the plus sign, [1] the minus sign, [2 + n] the picture of the number n.
    std::vector<engine::Sprite> number;
    engine::SpriteRenderer* prizeSing = nullptr;
    engine::SpriteRenderer* prizenum = nullptr;

    // Shows the sign picture `number[sing]` and the picture of `num`, then removes the popup.
    // A picture the list does not have is shown as nothing.
    void Set(int sing, int num);

    void update(float dt) override;

private:
    engine::Sprite pictureAt(int index) const;
};

}  // namespace game
