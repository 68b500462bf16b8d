/*
 * Queues pointer, text and key events, then plays them in order against the scene on dispatch. A
 * press is hit-tested against the UI first: the handler found there decides both the focused field
 * and the pressed button, and a press that hits no element goes on to the Clickables. Both are
 * bare pointers kept between frames, so elementRemoved must hear of an element before it is
 * destroyed.
 */
#include "engine/input/Input.hpp"

#include <utility>

#include "engine/core/Scene.hpp"
#include "engine/input/Clickable.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HitTest.hpp"
#include "engine/ui/InputField.hpp"

namespace engine {

namespace {

// The element a press on `hit` belongs to: the nearest enabled Button or InputField at or
// above it; null for a press that only lands on an image.
Component* pressHandler(GameObject& hit) {
    // A disabled Button or InputField does not stop the climb, so the press can reach an enabled
    // one further up. On one object the Button wins.
    for (GameObject* o = &hit; o; o = o->parent()) {
        if (auto* button = o->getComponent<Button>(); button && button->enabled()) return button;
        if (auto* field = o->getComponent<InputField>(); field && field->enabled()) return field;
    }
    return nullptr;
}

Component* handlerAt(Scene& scene, Vec2 canvasPoint) {
    GameObject* hit = hitTest(scene, canvasPoint);
    return hit ? pressHandler(*hit) : nullptr;
}

void collectClickables(GameObject& o, std::vector<Clickable*>& out) {
    // Returning here skips the whole subtree. Parents are added before their children, the order
    // pressWorld relies on to find the top-most.
    if (!o.activeInHierarchy() || o.isRemoved()) return;
    for (auto& c : o.components())
        if (auto* clickable = dynamic_cast<Clickable*>(c.get()); clickable && clickable->enabled())
            out.push_back(clickable);
    for (auto* child : o.children()) collectClickables(*child, out);
}

}  // namespace

void Input::pointerDown(Vec2 canvasPoint) {
    queue_.emplace_back(PointerDown{canvasPoint});
}
void Input::pointerUp(Vec2 canvasPoint) {
    queue_.emplace_back(PointerUp{canvasPoint});
}
void Input::tap(Vec2 canvasPoint) {
    pointerDown(canvasPoint);
    pointerUp(canvasPoint);
}
void Input::text(std::string utf8) {
    queue_.emplace_back(Typed{std::move(utf8)});
}
void Input::key(Key k) {
    queue_.emplace_back(KeyPress{k});
}

// Keys from the previous dispatch go even when nothing new is queued, so wasPressed holds for one
// dispatch only.
void Input::dispatch(Scene& scene) {
    // Nearly every frame of a match nobody plays by hand has nothing to clear or deliver.
    if (!keysThisFrame_.empty()) keysThisFrame_.clear();
    if (!queue_.empty()) deliverQueued(scene);
}

void Input::deliverQueued(Scene& scene) {
    // The queue is emptied before the loop, so a handler that queues more input does not disturb
    // the vector being walked.
    const std::vector<Event> events = std::exchange(queue_, {});
    for (const Event& e : events) std::visit([&](const auto& ev) { deliver(scene, ev); }, e);
}

void Input::deliver(Scene& scene, const PointerDown& e) {
    GameObject* hit = hitTest(scene, e.at);
    Component* handler = hit ? pressHandler(*hit) : nullptr;
    auto* field = dynamic_cast<InputField*>(handler);
    // A field that refuses focus is treated like no field at all: the one being edited still loses
    // its focus.
    if (!field || !focus(field)) focus(nullptr);
    pressed_ = dynamic_cast<Button*>(handler);
    if (!hit) pressWorld(scene, e.at);
}

void Input::deliver(Scene& scene, const PointerUp& e) {
    // Cleared before the click, so the button's handler already sees nothing pressed, and a second
    // release without a press clicks nothing.
    Button* pressed = std::exchange(pressed_, nullptr);
    if (pressed && handlerAt(scene, e.at) == pressed) pressed->click();
}

void Input::deliver(Scene&, const Typed& e) {
    if (focused_) focused_->typeText(e.utf8);
}

void Input::deliver(Scene&, const KeyPress& e) {
    // Recorded before the focus test, so wasPressed also reports keys that the focused field uses
    // up.
    keysThisFrame_.insert(e.key);
    if (!focused_) return;
    switch (e.key) {
        case Key::Backspace:
            focused_->backspace();
            break;
        case Key::Enter:
        case Key::Escape:
            focus(nullptr);
            break;
    }
}

bool Input::focus(InputField* field) {
    // Without this early return, pressing the field already being edited would end its editing.
    if (field == focused_) return true;
    if (field && !field->canEdit()) return false;
    // The new focus is in place before the old field hears its end of editing, so that a
    // handler which moves focus again finds everything consistent.
    InputField* previous = std::exchange(focused_, field);
    if (field) field->focused_ = true;
    if (previous) previous->endEdit();
    return true;
}

void Input::setCanvasToWorld(std::function<Vec2(Vec2)> map) {
    canvasToWorld_ = std::move(map);
}

Vec2 Input::canvasToWorld(Vec2 canvasPoint) const {
    return canvasToWorld_ ? canvasToWorld_(canvasPoint) : canvasPoint;
}

void Input::pressWorld(Scene& scene, Vec2 canvasPoint) {
    const Vec2 world = canvasToWorld(canvasPoint);
    std::vector<Clickable*> clickables;
    for (auto* root : scene.roots()) collectClickables(*root, clickables);
    // Walked from the back, since later means on top. The first one containing the point takes the
    // press even if it has no callback, and so shields those beneath it.
    for (auto it = clickables.rbegin(); it != clickables.rend(); ++it) {
        if ((*it)->contains(world)) {
            if ((*it)->onPointerDown) (*it)->onPointerDown();
            return;
        }
    }
}

void Input::elementRemoved(const Component& element) {
    if (pressed_ == &element) pressed_ = nullptr;
    if (focused_ == &element) focused_ = nullptr;
}

}  // namespace engine
