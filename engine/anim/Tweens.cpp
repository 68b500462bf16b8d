#include "engine/anim/Tweens.hpp"

#include <limits>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace engine {

namespace {
// Negative and NaN times mean "no time".
double nonNegative(float s) {
    return s > 0 ? static_cast<double>(s) : 0.0;
}

// Removal takes children along at the end of the frame, but only the object asked for is
// flagged until then.
bool onItsWayOut(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o->isRemoved()) return true;
    return false;
}
}  // namespace

Tween Tweens::add(GameObject& obj, Kind kind, Vec3 to, float duration) {
    if (onItsWayOut(obj)) return {};
    Record& r = records_.emplace_back();
    r.id = nextId_++;
    r.object = &obj;
    r.kind = kind;
    r.to = to;
    r.duration = nonNegative(duration);
    r.madeInFrame = time_.frameCount();
    return Tween(this, records_.back().id);
}

Tween Tweens::moveX(GameObject& obj, float to, float s) {
    return add(obj, Kind::MoveX, {to, 0, 0}, s);
}
Tween Tweens::moveY(GameObject& obj, float to, float s) {
    return add(obj, Kind::MoveY, {0, to, 0}, s);
}
Tween Tweens::moveLocal(GameObject& obj, Vec3 to, float s) {
    return add(obj, Kind::MoveLocal, to, s);
}
Tween Tweens::moveLocalX(GameObject& obj, float to, float s) {
    return add(obj, Kind::MoveLocalX, {to, 0, 0}, s);
}
Tween Tweens::moveLocalY(GameObject& obj, float to, float s) {
    return add(obj, Kind::MoveLocalY, {0, to, 0}, s);
}
Tween Tweens::scale(GameObject& obj, Vec3 to, float s) {
    return add(obj, Kind::Scale, to, s);
}

Tween Tweens::delayedCall(GameObject& obj, float s, std::function<void()> call) {
    return add(obj, Kind::Call, {}, s).setOnComplete(std::move(call));
}

Tweens::Record* Tweens::find(std::uint64_t id) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const Record& r, std::uint64_t v) { return r.id < v; });
    if (it == records_.end() || it->id != id || it->phase == Phase::Over) return nullptr;
    return &*it;
}

void Tweens::cancel(GameObject& obj) {
    endAllOf(obj);
    if (!stepping_) compact();
}

void Tweens::objectRemoved(GameObject& obj) {
    cancel(obj);
}

void Tweens::endAllOf(const GameObject& obj) {
    for (auto& r : records_)
        if (r.object == &obj) r.phase = Phase::Over;
}

bool Tweens::isTweening(const GameObject& obj) const {
    return std::any_of(records_.begin(), records_.end(), [&](const Record& r) {
        return r.object == &obj && (r.phase == Phase::Waiting || r.phase == Phase::Running);
    });
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](auto& r) {
        return r.phase == Phase::Waiting || r.phase == Phase::Running;
    }));
}

double Tweens::nextEventIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Record& r : records_) {
        if (r.forDisplay) continue;
        switch (r.phase) {
            case Phase::Waiting:
                // One with no delay left begins in the next frame, whenever that comes:
                // nothing about it is due before its end.
                next = std::min(next, r.delayLeft > 0 ? r.delayLeft : r.duration);
                break;
            case Phase::Running:
                next = std::min(next, std::max(0.0, r.duration - r.elapsed));
                break;
            case Phase::Ending:
                next = 0;
                break;
            case Phase::Over:
                break;
        }
    }
    return next;
}

void Tweens::step(float dt) {
    if (!(dt > 0)) return;         // frozen game time holds everything, zero-length tweens too
    if (records_.empty()) return;  // most frames: nothing to walk, nothing to end
    advanceAll(dt);
}

void Tweens::advanceAll(double dt) {
    stepping_ = true;
    // No game code runs while the tweens advance: callbacks come after, so tweens they make
    // are appended behind this walk and first advance in the next step.
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.phase == Phase::Over) continue;
        if (onItsWayOut(*r.object)) {
            r.phase = Phase::Over;
            continue;
        }
        const bool madeNow = r.madeInFrame == time_.frameCount();
        if (madeNow && !(r.delayLeft == 0 && r.duration == 0)) continue;
        if (advance(r, madeNow ? 0.0 : dt)) ended.push_back(i);
    }
    runCompletions(ended);
    stepping_ = false;
    compact();
}

bool Tweens::advance(Record& r, double dt) {
    if (r.phase == Phase::Waiting) {
        if (r.delayLeft > dt) {
            r.delayLeft -= dt;
            return false;
        }
        dt -= r.delayLeft;
        r.delayLeft = 0;
        begin(r);
    }
    r.elapsed += dt;
    if (r.elapsed >= r.duration) {
        apply(r, r.to);
        r.phase = Phase::Ending;
        return true;
    }
    apply(r, valueAt(r));
    return false;
}

void Tweens::begin(Record& r) {
    r.phase = Phase::Running;
    GameObject& o = *r.object;
    switch (r.kind) {
        case Kind::MoveX:
        case Kind::MoveY:
            r.from = o.position();
            break;
        case Kind::MoveLocal:
        case Kind::MoveLocalX:
        case Kind::MoveLocalY:
            r.from = o.localPosition();
            break;
        case Kind::Scale:
            r.from = o.localScale();
            break;
        case Kind::Call:
            break;
    }
}

Vec3 Tweens::valueAt(const Record& r) const {
    const float t = eased(r.ease, static_cast<float>(r.elapsed / r.duration));
    return lerp(r.from, r.to, t);
}

void Tweens::apply(Record& r, Vec3 value) {
    // Single-axis tweens leave the other axes to whoever else moves them.
    GameObject& o = *r.object;
    switch (r.kind) {
        case Kind::MoveX: {
            Vec3 p = o.position();
            o.setPosition({value.x, p.y, p.z});
            break;
        }
        case Kind::MoveY: {
            Vec3 p = o.position();
            o.setPosition({p.x, value.y, p.z});
            break;
        }
        case Kind::MoveLocal:
            o.setLocalPosition(value);
            break;
        case Kind::MoveLocalX: {
            Vec3 p = o.localPosition();
            o.setLocalPosition({value.x, p.y, p.z});
            break;
        }
        case Kind::MoveLocalY: {
            Vec3 p = o.localPosition();
            o.setLocalPosition({p.x, value.y, p.z});
            break;
        }
        case Kind::Scale:
            o.setLocalScale(value);
            break;
        case Kind::Call:
            break;
    }
}

void Tweens::runCompletions(const std::vector<std::size_t>& ended) {
    // Looked up by index each time: a callback may append records (indices stay valid, as
    // nothing is erased while stepping) and may cancel later ones, which then stay silent.
    for (std::size_t i : ended) {
        Record& r = records_[i];
        if (r.phase != Phase::Ending) continue;
        r.phase = Phase::Over;
        if (onItsWayOut(*r.object)) continue;
        auto onComplete = std::move(r.onComplete);
        if (onComplete) onComplete();
    }
}

void Tweens::compact() {
    std::erase_if(records_, [](const Record& r) { return r.phase == Phase::Over; });
}

}  // namespace engine
