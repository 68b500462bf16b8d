#pragma once

// The animators of one scene. Each Animator signs up when it is attached; the frame loop's
// animators phase advances every enabled one on a shown object, in the order they were made.
// An animator made during the phase (by a state listener) first advances in the next frame.

#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class GameObject;

class Animators {
public:
    void add(Animator& animator);
    std::size_t count() const { return animators_.size(); }

    // The animators phase of a frame.
    void step(float dt);
    // Called by the scene when it frees the object.
    void objectRemoved(GameObject& obj);
    double nextEventIn() const;              // the soonest of the live animators
    double clock() const { return clock_; }  // game seconds the animators have run

private:
    std::vector<Animator*> animators_;  // creation order
    double clock_ = 0;
};

}  // namespace engine
