#include "engine/ui/Button.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

void Button::bind(Component& target, std::string operationName) {
    actions_.push_back({&target, target.gameObject().id(), std::move(operationName), {}});
}

void Button::onClick(std::function<void()> callback) {
    if (callback) actions_.push_back({nullptr, 0, {}, std::move(callback)});
}

bool Button::canClick() const {
    const GameObject& o = gameObject();
    return interactable && enabled() && o.activeInHierarchy() && !o.isRemoved();
}

bool Button::click() {
    if (!canClick()) return false;
    // An action may bind or add more; those take effect from the next press.
    const std::vector<Action> actions = actions_;
    for (const Action& a : actions) run(a);
    return true;
}

void Button::run(const Action& action) {
    if (action.callback) {
        action.callback();
        return;
    }
    // Objects are only freed at the end of a frame and their ids are never reused within a
    // scene, so an object still found by id still owns the target.
    const GameObject* owner = scene().byId(action.targetObject);
    if (!owner || owner->isRemoved()) return;
    action.target->call(action.operation);
}

void Button::onDestroy() {
    engine().input().elementRemoved(*this);
}

}  // namespace engine
