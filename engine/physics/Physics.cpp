#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/TriggerArea.hpp"

namespace engine {

void TriggerArea::onAttach() {
    scene().physics().add(*this);
}
void Body2D::onAttach() {
    scene().physics().add(*this);
}

void Physics::add(TriggerArea& area) {
    Slot s;
    s.area = &area;
    if (!freeSlots_.empty()) {
        std::uint32_t i = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[i] = std::move(s);
    } else {
        slots_.push_back(std::move(s));
    }
}

void Physics::add(Body2D& body) {
    bodies_.push_back(&body);
}

void Physics::objectRemoved(GameObject& obj) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].area || &slots_[i].area->gameObject() != &obj) continue;
        dropContacts(i);
        slots_[i] = Slot{};
        freeSlots_.push_back(i);
    }
    std::erase_if(bodies_, [&](Body2D* b) { return &b->gameObject() == &obj; });
}

std::size_t Physics::areaCount() const {
    return slots_.size() - freeSlots_.size();
}

int Physics::slotOf(const TriggerArea& a) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].area == &a) return static_cast<int>(i);
    return -1;
}

bool Physics::touching(const TriggerArea& a, const TriggerArea& b) const {
    int ia = slotOf(a), ib = slotOf(b);
    if (ia < 0 || ib < 0) return false;
    const auto& t = slots_[static_cast<std::size_t>(ia)].touching;
    return std::find(t.begin(), t.end(), static_cast<std::uint32_t>(ib)) != t.end();
}

void Physics::moveBodies(float dt) {
    for (Body2D* b : bodies_) {
        GameObject& o = b->gameObject();
        if (!b->enabled() || !o.activeInHierarchy() || dt == 0) continue;
        Vec3 p = o.position();
        o.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }
}

void Physics::measure(Slot& s) {
    const GameObject& o = s.area->gameObject();
    const Affine& w = o.world();
    Vec3 c = w.apply({s.area->offset.x, s.area->offset.y, 0});
    Vec3 scale = o.lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    s.centre = c.xy();
    if (s.area->shape == TriggerArea::Shape::Circle) {
        s.radius = s.area->radius * std::max(sx, sy);
        s.half = {s.radius, s.radius};
    } else {
        s.half = {s.area->size.x * sx * 0.5f, s.area->size.y * sy * 0.5f};
    }
    s.seenVersion = o.transformVersion();
}

bool Physics::overlaps(const Slot& a, const Slot& b) const {
    Vec2 d = b.centre - a.centre;
    if (std::fabs(d.x) > a.half.x + b.half.x || std::fabs(d.y) > a.half.y + b.half.y) return false;
    using S = TriggerArea::Shape;
    S sa = a.area->shape, sb = b.area->shape;
    if (sa == S::Box && sb == S::Box) return true;
    if (sa == S::Circle && sb == S::Circle) {
        float r = a.radius + b.radius;
        return d.x * d.x + d.y * d.y <= r * r;
    }
    const Slot& circ = sa == S::Circle ? a : b;
    const Slot& box = sa == S::Circle ? b : a;
    float cx = std::clamp(circ.centre.x, box.centre.x - box.half.x, box.centre.x + box.half.x);
    float cy = std::clamp(circ.centre.y, box.centre.y - box.half.y, box.centre.y + box.half.y);
    float dx = circ.centre.x - cx, dy = circ.centre.y - cy;
    return dx * dx + dy * dy <= circ.radius * circ.radius;
}

void Physics::dropContacts(std::uint32_t index) {
    for (std::uint32_t other : slots_[index].touching) std::erase(slots_[other].touching, index);
    slots_[index].touching.clear();
}

void Physics::testPair(std::uint32_t a, std::uint32_t b, std::vector<Contact>& entered) {
    Slot& sa = slots_[a];
    Slot& sb = slots_[b];
    if (&sa.area->gameObject() == &sb.area->gameObject()) return;
    bool now = overlaps(sa, sb);
    auto it = std::find(sa.touching.begin(), sa.touching.end(), b);
    bool before = it != sa.touching.end();
    if (now && !before) {
        sa.touching.push_back(b);
        sb.touching.push_back(a);
        entered.push_back({a, b});
    } else if (!now && before) {
        sa.touching.erase(it);
        std::erase(sb.touching, a);
    }
}

void Physics::step(float dt) {
    moveBodies(dt);
    moved_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.area) continue;
        const GameObject& o = s.area->gameObject();
        bool live = s.area->enabled() && o.activeInHierarchy() && !o.isRemoved();
        if (!live) {
            if (s.live) dropContacts(i);
            s.live = false;
            continue;
        }
        s.moved = !s.live || s.seenVersion != o.transformVersion();
        s.live = true;
        if (s.moved) {
            measure(s);
            moved_.push_back(i);
        }
    }
    entered_.clear();
    for (std::uint32_t a : moved_) {
        for (std::uint32_t b = 0; b < slots_.size(); ++b) {
            const Slot& sb = slots_[b];
            if (b == a || !sb.live) continue;
            if (sb.moved && b < a) continue;  // that pair was tested from b's side
            testPair(a, b, entered_);
        }
    }
    deliver(entered_);
}

void Physics::deliver(const std::vector<Contact>& entered) {
    // Copy the object ids first: a handler may remove objects or add areas.
    struct Pair {
        std::uint64_t a, b;
    };
    std::vector<Pair> pairs;
    pairs.reserve(entered.size());
    for (const Contact& c : entered)
        pairs.push_back({slots_[c.a].area->gameObject().id(), slots_[c.b].area->gameObject().id()});
    if (pairs.empty()) return;
    Scene& scene = slots_[entered.front().a].area->scene();
    auto tell = [&](std::uint64_t to, std::uint64_t about) {
        GameObject* self = scene.byId(to);
        GameObject* other = scene.byId(about);
        if (!self || !other) return;
        const auto& comps = self->components();
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->enabled()) comps[i]->onTriggerEnter(*other);
    };
    for (const Pair& p : pairs) {
        tell(p.a, p.b);
        tell(p.b, p.a);
    }
}

}  // namespace engine
