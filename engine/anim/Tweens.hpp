#pragma once

// The tweens of one scene: an object's position, local position or local scale moves to a
// target over some game seconds, optionally after a delay, optionally telling a callback when
// it arrives; a delayed call is a tween that moves nothing.
//
// Timing, all in game time (the frame loop passes the scaled frame time):
// - A tween made during a frame is made at that frame's game time: it first advances in the
//   next frame (one of no length and no delay ends in this frame's phase), so how long it
//   takes does not hang on how long the frame it was made in was. One made between frames
//   advances in the next. Its start value is read when its delay has run out, so tweens
//   queued one after another by delays continue from where the earlier one left the object.
//   The part of a step left over after the delay already moves it.
// - A step of no game time (dt = 0, time scale 0) changes nothing, not even zero-length
//   tweens: those end in the first step in which game time passes.
// - A tween ends exactly on its target (world tweens of a child object within the rounding of
//   its parent's placement). Every tween ending in a step is first set to its target; then the
//   callbacks run in the order the tweens were made. A callback may start tweens (they advance
//   from the next step) and cancel others, also ones ending in the same step, whose callbacks
//   then do not run.
// - Tweens of a hidden object keep running (a hidden panel still finishes sliding away).
// - Tweens of an object whose removal was asked for (scene.destroy) neither move nor call back
//   any more, though the object lives until the end of the frame; making a tween for such an
//   object gives an empty handle.
// - Two tweens moving the same value both write it; the one made later wins while both run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Ease.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Time;

class Tweens {
public:
    explicit Tweens(const Time& time) : time_(time) {}

    Tween moveX(GameObject& obj, float to, float seconds);  // world position
    Tween moveY(GameObject& obj, float to, float seconds);
    Tween moveLocal(GameObject& obj, Vec3 to, float seconds);
    Tween moveLocalX(GameObject& obj, float to, float seconds);
    Tween moveLocalY(GameObject& obj, float to, float seconds);
    Tween scale(GameObject& obj, Vec3 to, float seconds);  // local scale
    Tween delayedCall(GameObject& obj, float seconds, std::function<void()> call);

    // Ends every tween of the object at once, where it is; no callbacks run.
    void cancel(GameObject& obj);
    bool isTweening(const GameObject& obj) const;
    std::size_t count() const;  // tweens waiting or running
    bool empty() const { return count() == 0; }

    // The tweens phase of a frame.
    void step(float dt);
    // Called by the scene when it frees the object.
    void objectRemoved(GameObject& obj);
    // Seconds until a tween starts or ends; +inf with none waiting or running (those for
    // display left out).
    double nextEventIn() const;

private:
    friend class Tween;
    enum class Kind { MoveX, MoveY, MoveLocal, MoveLocalX, MoveLocalY, Scale, Call };
    enum class Phase { Waiting, Running, Ending, Over };
    struct Record {
        std::uint64_t id = 0;
        GameObject* object = nullptr;
        Kind kind = Kind::Call;
        Vec3 from, to;
        double duration = 0;
        double delayLeft = 0;
        double elapsed = 0;
        Ease ease = Ease::Linear;
        std::function<void()> onComplete;
        Phase phase = Phase::Waiting;
        std::uint64_t madeInFrame = 0;
        bool forDisplay = false;
    };

    Tween add(GameObject& obj, Kind kind, Vec3 to, float seconds);
    Record* find(std::uint64_t id);
    void advanceAll(double dt);  // the tweens phase with tweens to advance
    bool advance(Record& r, double dt);
    void begin(Record& r);
    void apply(Record& r, Vec3 value);
    Vec3 valueAt(const Record& r) const;
    void runCompletions(const std::vector<std::size_t>& ended);
    void endAllOf(const GameObject& obj);
    void compact();

    std::vector<Record> records_;  // by id, which is creation order
    std::uint64_t nextId_ = 1;
    const Time& time_;
    bool stepping_ = false;
};

}  // namespace engine
