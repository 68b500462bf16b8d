#pragma once

// The input queue. The window backend (or a test) queues pointer presses in canvas
// coordinates, typed text and keys; the frame loop hands everything queued to the scene
// first thing in the next frame, in the order it came:
//   - a press (pointer down) on a UI element goes to the nearest Button or InputField at or
//     above the element hit (an icon inside a button presses the button). A press on an
//     InputField focuses it; a press anywhere else ends the editing of the focused field.
//   - a Button clicks when the pointer comes up over the same button it went down on, as a
//     tap on a touch screen does; a press that slides off before release clicks nothing.
//   - typed text and Backspace go to the focused field; Enter and Escape end its editing.
//   - a press that hits no UI element goes to the scene: the top-most Clickable (last in
//     the hierarchy's depth-first order) under the point, mapped to world coordinates by the
//     settable canvas-to-world mapping (identity until the game sets its camera's).
// Keys are also remembered for the frame, so that a component can ask wasPressed() in its
// update (the back button on the menu, say).

#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace engine {

class Scene;
class Component;
class Button;
class InputField;

class Input {
public:
    void pointerDown(Vec2 canvasPoint);
    void pointerUp(Vec2 canvasPoint);
    void tap(Vec2 canvasPoint);  // down, then up at the same point
    void text(std::string utf8);
    void key(Key k);
    std::size_t pending() const { return queue_.size(); }

    // Called by the frame loop; input queued while delivering waits for the next frame.
    void dispatch(Scene& scene);

    // Keys delivered in this frame's dispatch.
    bool wasPressed(Key k) const { return keysThisFrame_.contains(k); }

    // The button the pointer went down on and has not come up from (drawn pressed).
    Button* pressedButton() const { return pressed_; }
    InputField* focusedField() const { return focused_; }
    // Moves focus to `field` (null: to nothing); the field that had it ends its editing.
    // False, and nothing changes, when the field cannot be edited.
    bool focus(InputField* field);

    void setCanvasToWorld(std::function<Vec2(Vec2)> map);
    Vec2 canvasToWorld(Vec2 canvasPoint) const;

    // UI elements say when they go, so that nothing pressed or focused outlives them.
    void elementRemoved(const Component& element);

private:
    struct PointerDown {
        Vec2 at;
    };
    struct PointerUp {
        Vec2 at;
    };
    struct Typed {
        std::string utf8;
    };
    struct KeyPress {
        Key key;
    };
    using Event = std::variant<PointerDown, PointerUp, Typed, KeyPress>;

    void deliverQueued(Scene& scene);
    void deliver(Scene& scene, const PointerDown& e);
    void deliver(Scene& scene, const PointerUp& e);
    void deliver(Scene& scene, const Typed& e);
    void deliver(Scene& scene, const KeyPress& e);
    void pressWorld(Scene& scene, Vec2 canvasPoint);

    std::vector<Event> queue_;
    std::set<Key> keysThisFrame_;
    Button* pressed_ = nullptr;
    InputField* focused_ = nullptr;
    std::function<Vec2(Vec2)> canvasToWorld_;
};

}  // namespace engine
