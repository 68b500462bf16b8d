#pragma once

// Plays an AnimatorController on its object: one current state, its time, the pending
// triggers and the float parameters. The scene's Animators advance it in the animators phase
// of every frame (after updates, routines and tweens) while it is enabled and its object is
// shown; it has no update() of its own.
//
// One advance, with the frame's game time dt:
//   1. Nothing at all happens when dt is 0 (game time frozen): triggers stay pending.
//   2. At most one trigger transition fires: the first in the controller's list that leaves
//      the current state (or "*", any state) on a pending trigger. The trigger is used up and
//      the target state is entered from its start (also when it is the current state).
//   3. The state's time grows by dt * speed. While it has reached the state's length and the
//      state has a `next`, that state is entered carrying the time over, so one long frame can
//      pass through several states.
// So a trigger set during a frame's updates changes the state in that frame's animators
// phase; one set between frames, in the next frame.
// What happens during a frame happens at that frame's game time, so none of the frame's dt
// counts for it: a state entered on a trigger set in this frame starts this frame at time 0,
// and an animator attached, shown, enabled or given a controller in this frame first gains
// time in the next one. A long frame (a fast run skipping idle ones) thus plays exactly as
// the same stretch of game time cut into short frames. Triggers that no transition from the
// current state takes wait, for as long as it takes, until one does or resetTrigger. Unknown
// trigger and parameter names are ignored.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Animators;

class Animator final : public Component {
public:
    // Told after every state entry, with the state left ("" for the first) and the one entered.
    using StateListener = std::function<void(const std::string& from, const std::string& to)>;

    Animator() : Component(Updates::No) {}
    void onAttach() override;

    // Starts over in the entry state with the default parameters and no pending triggers. A
    // controller that does not validate is refused (said on stderr); the animator then has
    // none and does nothing, as with nullptr.
    bool setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 for unknown names

    const std::string& currentStateName() const;  // "" without a controller
    bool isInState(std::string_view name) const;
    double stateTime() const;  // game seconds in the current state
    // Time in the state over its length: 1 when it has played through once, 2.5 halfway
    // through a looping state's third round. States of no length count as played through.
    float normalizedTime() const;

    float speed = 1;  // how fast state time runs against game time; below 0 counts as 0
    // Whether anything reads this animator's state to decide what happens. One that only
    // shows something (a walk cycle, a prop) never holds up skipped frames: its states then
    // follow at the next frame, whenever that comes; and in a run nobody watches it stands
    // still.
    bool mattersToRules = true;

    void setStateListener(StateListener listener) { listener_ = std::move(listener); }
    // Game seconds until this animator next changes state by itself or by a pending trigger
    // it can take now; +inf when it will not.
    double nextEventIn() const;
    // Counts up from 0 in the order the scene's animators were attached.
    std::uint64_t creationOrder() const { return order_; }

private:
    friend class Animators;
    void advance(float dt);
    // An animator in a looping state with no trigger pending has nothing to do each frame: it
    // sleeps, and its state time is read off the animators' clock until something wakes it
    // (a trigger, a new controller, being hidden or disabled). A change of `speed` while it
    // sleeps counts for the whole nap.
    void sleepIfIdle();
    void wake();
    void onShow() override;
    void onHide() override;
    void onEnabledChanged() override;
    // Awake, enabled, on a shown object, and read by a rule or watched: the animators phase
    // has to look at it.
    bool needsSteps() const;
    bool asleep_ = false;
    double asleepSince_ = 0;
    std::uint64_t order_ = 0;
    enum class Fired { None, Before, ThisFrame };  // which trigger, set in which frame
    Fired fireTrigger();
    void dropTrigger(std::size_t index);
    std::uint64_t frameNow() const;
    void startsNow();  // its time runs from this frame's game time on
    void followTimedStates();
    void enter(int state, double carriedTime);
    const AnimatorState* current() const;

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double stateTime_ = 0;
    std::vector<std::string> pendingTriggers_;
    std::vector<std::uint64_t> triggerFrames_;  // the frame each pending trigger was set in
    std::uint64_t startedInFrame_ = 0;
    std::vector<float> floats_;  // by the controller's parameter order
    StateListener listener_;
};

}  // namespace engine
