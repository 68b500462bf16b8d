#pragma once

// A pressable element. Pressing it runs, in the order they were added, the named operations
// it is bound to (Component::call on their component) and its click callbacks.
//
// A bound operation is looked up when the button is pressed, not when it is bound, so it may
// be registered later (in the target's start(), say). A target whose object has been removed
// is skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class Button final : public Component {
public:
    Button() : Component(Updates::No) {}

    // A button that is not interactable still takes presses (so nothing under it gets them)
    // but does nothing with them.
    bool interactable = true;

    void bind(Component& target, std::string operationName);
    void onClick(std::function<void()> callback);

    // Presses it as a tap would; false (and nothing runs) when it is not interactable,
    // disabled, hidden or removed.
    bool click();

    void onDestroy() override;

private:
    struct Action {
        Component* target = nullptr;  // with targetObject, for a bound operation
        std::uint64_t targetObject = 0;
        std::string operation;
        std::function<void()> callback;
    };
    bool canClick() const;
    void run(const Action& action);

    std::vector<Action> actions_;
};

}  // namespace engine
