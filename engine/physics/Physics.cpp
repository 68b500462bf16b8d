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
void TriggerArea::onEnabledChanged() {
    scene().physics().noteChanged(gameObject());
}
void Body2D::onAttach() {
    scene().physics().add(*this);
}

void Physics::add(TriggerArea& area) {
    Slot s;
    s.area = &area;
    s.object = &area.gameObject();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[index] = std::move(s);
        bounds_[index] = Bounds{};
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::move(s));
        bounds_.push_back(Bounds{});
    }
    GameObject& o = area.gameObject();
    if (firstSlotOf_.size() <= o.id()) firstSlotOf_.resize(o.id() + 1, kNoSlot);
    std::uint32_t* link = &firstSlotOf_[o.id()];
    while (*link != kNoSlot) link = &slots_[*link].nextOfObject;
    *link = index;
    o.noteAreas();
    noteChanged(o);
}

void Physics::noteChanged(GameObject& obj) {
    if (obj.physicsQueued_) return;
    obj.physicsQueued_ = true;
    changed_.push_back(&obj);
}

void Physics::add(Body2D& body) {
    bodies_.push_back(&body);
}

std::uint32_t Physics::firstSlotOf(const GameObject& obj) const {
    return obj.id() < firstSlotOf_.size() ? firstSlotOf_[obj.id()] : kNoSlot;
}

void Physics::objectRemoved(GameObject& obj) {
    std::erase(changed_, &obj);
    // Freed in the order added, as the next areas added take the last freed first.
    for (std::uint32_t i = firstSlotOf(obj); i != kNoSlot;) {
        const std::uint32_t next = slots_[i].nextOfObject;
        dropContacts(i);
        gridRemove(i);
        if (slots_[i].moving) std::erase(moving_, i);
        std::erase(moved_, i);
        slots_[i] = Slot{};
        bounds_[i] = Bounds{};
        freeSlots_.push_back(i);
        i = next;
    }
    if (obj.id() < firstSlotOf_.size()) firstSlotOf_[obj.id()] = kNoSlot;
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

namespace {
// The same value as o.position(), by the same operations, without working out the object's
// own world placement: a body moves every frame and nothing else may need its placement
// before it moves again, so that work would be thrown away.
Vec3 positionThroughParent(const GameObject& o) {
    const GameObject* parent = o.parent();
    return parent ? parent->world().apply(o.localPosition()) : o.localPosition();
}
}  // namespace

void Physics::moveBodies(float dt, bool watched) {
    if (dt == 0) return;
    for (Body2D* b : bodies_) {
        GameObject& o = b->gameObject();
        if (!b->enabled() || !o.activeInHierarchy() || !(watched || b->mattersToRules)) continue;
        Vec3 p = positionThroughParent(o);
        o.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }
}

// The functions marked inline run for every re-measured area or every candidate of a search:
// inlined, they keep the step's loops free of calls that each do little.
inline void Physics::measure(std::uint32_t index) {
    Slot& s = slots_[index];
    Bounds& b = bounds_[index];
    const GameObject& o = *s.object;
    Vec3 c = o.world().apply({s.area->offset.x, s.area->offset.y, 0});
    Vec3 scale = o.lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    b.centre = c.xy();
    if (s.area->shape == TriggerArea::Shape::Circle) {
        s.radius = s.area->radius * std::max(sx, sy);
        b.half = {s.radius, s.radius};
    } else {
        b.half = {s.area->size.x * sx * 0.5f, s.area->size.y * sy * 0.5f};
    }
    s.cells = CellGrid::spanOf(b.centre.x - b.half.x, b.centre.y - b.half.y, b.centre.x + b.half.x,
                               b.centre.y + b.half.y);
}

namespace {
// What an area touches is a handful at most: a plain loop beats std::find's unrolled one.
bool lists(const std::vector<std::uint32_t>& list, std::uint32_t x) {
    for (std::uint32_t y : list)
        if (y == x) return true;
    return false;
}

bool boxesOverlap(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb) {
    return std::fabs(cb.x - ca.x) <= ha.x + hb.x && std::fabs(cb.y - ca.y) <= ha.y + hb.y;
}
}  // namespace

inline bool Physics::overlaps(std::uint32_t ia, std::uint32_t ib) const {
    const Bounds& a = bounds_[ia];
    const Bounds& b = bounds_[ib];
    if (!boxesOverlap(a.centre, a.half, b.centre, b.half)) return false;
    using S = TriggerArea::Shape;
    S sa = slots_[ia].area->shape, sb = slots_[ib].area->shape;
    if (sa == S::Box && sb == S::Box) return true;
    if (sa == S::Circle && sb == S::Circle) {
        Vec2 d = b.centre - a.centre;
        float r = slots_[ia].radius + slots_[ib].radius;
        return d.x * d.x + d.y * d.y <= r * r;
    }
    std::uint32_t ic = sa == S::Circle ? ia : ib;
    const Bounds& circ = bounds_[ic];
    const Bounds& box = sa == S::Circle ? b : a;
    float cx = std::clamp(circ.centre.x, box.centre.x - box.half.x, box.centre.x + box.half.x);
    float cy = std::clamp(circ.centre.y, box.centre.y - box.half.y, box.centre.y + box.half.y);
    float dx = circ.centre.x - cx, dy = circ.centre.y - cy;
    float r = slots_[ic].radius;
    return dx * dx + dy * dy <= r * r;
}

void Physics::dropContacts(std::uint32_t index) {
    for (std::uint32_t other : slots_[index].touching) std::erase(slots_[other].touching, index);
    slots_[index].touching.clear();
}

inline void Physics::dropEndedContacts(std::uint32_t a) {
    // Swapping the last contact in: what an area touches is a set, its order means nothing.
    auto& touching = slots_[a].touching;
    for (std::size_t k = 0; k < touching.size();) {
        std::uint32_t b = touching[k];
        if (overlaps(a, b)) {
            ++k;
            continue;
        }
        std::erase(slots_[b].touching, a);
        touching[k] = touching.back();
        touching.pop_back();
    }
}

void Physics::placeMoved() {
    if (moved_.size() > 1) {
        CellGrid::Span all;
        for (std::uint32_t i : moved_)
            if (!slots_[i].moving) all = CellGrid::unite(all, slots_[i].cells);
        grid_.cover(all);
    }
    for (std::uint32_t i : moved_) {
        Slot& s = slots_[i];
        if (s.moving || (s.inGrid && s.listed == s.cells)) continue;
        if (s.inGrid && moving_.size() < kMovingLimit) {
            gridRemove(i);
            s.moving = true;
            moving_.push_back(i);
            continue;
        }
        grid_.move(i, s.inGrid ? s.listed : CellGrid::Span{}, s.cells);
        s.listed = s.cells;
        s.inGrid = true;
    }
}

void Physics::gridRemove(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inGrid) return;
    grid_.remove(index, s.listed);
    s.inGrid = false;
}

inline bool Physics::startsTouching(std::uint32_t a, std::uint32_t b) {
    if (bounds_[b].moved && b < a) return false;  // that pair was tested from b's side
    Slot& sa = slots_[a];
    Slot& sb = slots_[b];
    if (sa.object == sb.object) return false;
    // An area listed in several of a's cells is met again: then it is a contact already.
    if (lists(sa.touching, b) || !overlaps(a, b)) return false;
    sa.touching.push_back(b);
    sb.touching.push_back(a);
    return true;
}

void Physics::findNewContacts(std::uint32_t a) {
    // The boxes first, in a loop kept small; the other tests only for the few that meet.
    const Bounds ba = bounds_[a];
    const Bounds* bounds = bounds_.data();
    candidates_.clear();
    auto gather = [&](std::uint32_t b) {
        const Bounds& bb = bounds[b];
        if (bb.live && b != a && boxesOverlap(ba.centre, ba.half, bb.centre, bb.half))
            candidates_.push_back(b);
    };
    grid_.forEachIn(slots_[a].cells, gather);
    for (std::uint32_t b : moving_) gather(b);
    const std::size_t first = entered_.size();
    for (std::uint32_t b : candidates_)
        if (startsTouching(a, b)) entered_.push_back({a, b});
    // In the order of the other areas, as if every area had been looked at in turn.
    if (entered_.size() - first > 1)
        std::sort(entered_.begin() + static_cast<std::ptrdiff_t>(first), entered_.end(),
                  [](const Contact& x, const Contact& y) { return x.b < y.b; });
}

void Physics::remeasure(std::uint32_t index, const GameObject& obj) {
    Slot& s = slots_[index];
    Bounds& b = bounds_[index];
    const bool live = s.area->enabled() && obj.activeInHierarchy() && !obj.isRemoved();
    if (!live) {
        if (b.live) dropContacts(index);
        gridRemove(index);
        b.live = false;
        return;
    }
    b.live = true;
    b.moved = true;
    measure(index);
    moved_.push_back(index);
}

void Physics::remeasureChanged() {
    changing_.swap(changed_);
    for (GameObject* o : changing_) {
        o->physicsQueued_ = false;
        for (std::uint32_t i = firstSlotOf(*o); i != kNoSlot; i = slots_[i].nextOfObject)
            remeasure(i, *o);
    }
    changing_.clear();
}

void Physics::step(float dt, bool watched) {
    moveBodies(dt, watched);
    for (std::uint32_t i : moved_) bounds_[i].moved = false;
    moved_.clear();
    if (changed_.empty()) return;  // most frames: nothing to re-measure, so nothing new
    remeasureChanged();
    // In the order of the areas, whatever order the changes came in.
    if (moved_.size() > 1) std::sort(moved_.begin(), moved_.end());
    placeMoved();
    entered_.clear();
    for (std::uint32_t a : moved_) dropEndedContacts(a);
    for (std::uint32_t a : moved_) findNewContacts(a);
    if (!entered_.empty()) deliver(entered_);
}

void Physics::deliver(const std::vector<Contact>& entered) {
    // Copy the object ids first: a handler may remove objects or add areas.
    if (entered.empty()) return;
    std::vector<ObjectPair>& pairs = pairs_;
    pairs.clear();
    for (const Contact& c : entered)
        pairs.push_back({slots_[c.a].area->gameObject().id(), slots_[c.b].area->gameObject().id()});
    Scene& scene = slots_[entered.front().a].area->scene();
    auto tell = [&](std::uint64_t to, std::uint64_t about) {
        GameObject* self = scene.byId(to);
        GameObject* other = scene.byId(about);
        if (!self || !other) return;
        const auto& comps = self->components();
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->enabled()) comps[i]->onTriggerEnter(*other);
    };
    for (const ObjectPair& p : pairs) {
        tell(p.a, p.b);
        tell(p.b, p.a);
    }
}

}  // namespace engine
