#pragma once

// The animators of one scene. Each Animator signs up when it is attached; the frame loop's
// animators phase advances every enabled one on a shown object, in the order they were made.
// An animator made during the phase (by a state listener) first advances in the next frame.
//
// Most animators sleep most of the time (a looping state, nothing pending) or are hidden, so
// the phase and the look-ahead walk only those that need steps (awake, enabled, shown), kept
// in the order they were made. Each animator says when that may have changed (refresh).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animator;
struct AnimatorController;
class GameObject;

class Animators {
public:
    void add(Animator& animator);
    std::size_t count() const { return animators_.size(); }

    // The animators phase of a frame.
    void step(float dt);
    // Whether the frames are watched changed: animators that no rule reads stand still while
    // they are not.
    void watchedChanged();
    // Called by the scene when it frees the object.
    void objectRemoved(GameObject& obj);
    double nextEventIn() const;              // the soonest of the live animators
    double clock() const { return clock_; }  // game seconds the animators have run
    // AnimatorController::validate, once per controller: the animators of a board share a
    // dozen controllers.
    bool passesChecks(const std::shared_ptr<const AnimatorController>& controller,
                      std::string* why);

private:
    friend class Animator;
    // The animator woke, fell asleep, was shown, hidden, enabled or disabled.
    void refresh(Animator& animator);
    // Where the first animator needing steps made after the one numbered `order` is.
    std::size_t firstSteppedAfter(std::uint64_t order) const;

    std::vector<Animator*> animators_;  // creation order
    std::vector<Animator*> stepped_;    // creation order, those that need steps
    std::uint64_t steppedChanges_ = 0;  // counts insertions into and removals from stepped_
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0;
    std::vector<std::shared_ptr<const AnimatorController>> valid_;  // kept: no address reuse
};

}  // namespace engine
