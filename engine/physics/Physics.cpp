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
    slotsOf_[o.id()].push_back(index);
    o.hasAreas_ = true;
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

void Physics::objectRemoved(GameObject& obj) {
    std::erase(changed_, &obj);
    if (auto it = slotsOf_.find(obj.id()); it != slotsOf_.end()) {
        for (std::uint32_t i : it->second) {
            dropContacts(i);
            gridRemove(i);
            std::erase(moved_, i);
            slots_[i] = Slot{};
            bounds_[i] = Bounds{};
            freeSlots_.push_back(i);
        }
        slotsOf_.erase(it);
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

namespace {
// The same value as o.position(), by the same operations, without working out the object's
// own world placement: a body moves every frame and nothing else may need its placement
// before it moves again, so that work would be thrown away.
Vec3 positionThroughParent(const GameObject& o) {
    const GameObject* parent = o.parent();
    return parent ? parent->world().apply(o.localPosition()) : o.localPosition();
}
}  // namespace

void Physics::moveBodies(float dt) {
    for (Body2D* b : bodies_) {
        GameObject& o = b->gameObject();
        if (!b->enabled() || !o.activeInHierarchy() || dt == 0) continue;
        Vec3 p = positionThroughParent(o);
        o.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }
}

void Physics::measure(std::uint32_t index) {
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
}

namespace {
bool boxesOverlap(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb) {
    return std::fabs(cb.x - ca.x) <= ha.x + hb.x && std::fabs(cb.y - ca.y) <= ha.y + hb.y;
}
}  // namespace

bool Physics::overlaps(std::uint32_t ia, std::uint32_t ib) const {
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

void Physics::dropEndedContacts(std::uint32_t a) {
    auto& touching = slots_[a].touching;
    for (std::size_t k = 0; k < touching.size();) {
        std::uint32_t b = touching[k];
        if (overlaps(a, b)) {
            ++k;
            continue;
        }
        std::erase(slots_[b].touching, a);
        touching.erase(touching.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void Physics::gridInsert(std::uint32_t index) {
    Slot& s = slots_[index];
    const Bounds& b = bounds_[index];
    const CellGrid::Span cells = CellGrid::spanOf(b.centre.x - b.half.x, b.centre.y - b.half.y,
                                                  b.centre.x + b.half.x, b.centre.y + b.half.y);
    if (s.inGrid && cells == s.cells) return;
    gridRemove(index);
    s.cells = cells;
    grid_.insert(index, cells);
    s.inGrid = true;
}

void Physics::gridRemove(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inGrid) return;
    grid_.remove(index, s.cells);
    s.inGrid = false;
}

void Physics::findNewContacts(std::uint32_t a) {
    const Bounds ba = bounds_[a];
    const Slot& sa = slots_[a];
    candidates_.clear();
    grid_.collect(sa.cells, candidates_);
    // In the order of the areas, as if every area had been looked at.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (std::uint32_t b : candidates_) {
        const Bounds& bb = bounds_[b];
        if (!bb.live || b == a || !boxesOverlap(ba.centre, ba.half, bb.centre, bb.half)) continue;
        if (slots_[b].moved && b < a) continue;  // that pair was tested from b's side
        if (slots_[a].object == slots_[b].object) continue;
        auto& touching = slots_[a].touching;
        if (std::find(touching.begin(), touching.end(), b) != touching.end()) continue;
        if (!overlaps(a, b)) continue;
        touching.push_back(b);
        slots_[b].touching.push_back(a);
        entered_.push_back({a, b});
    }
}

void Physics::step(float dt) {
    moveBodies(dt);
    for (std::uint32_t i : moved_) slots_[i].moved = false;
    moved_.clear();
    changing_.swap(changed_);
    for (GameObject* o : changing_) {
        o->physicsQueued_ = false;
        auto it = slotsOf_.find(o->id());
        if (it == slotsOf_.end()) continue;
        for (std::uint32_t i : it->second) {
            Slot& s = slots_[i];
            bool live = s.area->enabled() && o->activeInHierarchy() && !o->isRemoved();
            if (!live) {
                if (s.live) dropContacts(i);
                gridRemove(i);
                s.live = bounds_[i].live = false;
                continue;
            }
            s.live = bounds_[i].live = true;
            s.moved = true;
            measure(i);
            gridInsert(i);
            moved_.push_back(i);
        }
    }
    changing_.clear();
    // In the order of the areas, whatever order the changes came in.
    std::sort(moved_.begin(), moved_.end());
    entered_.clear();
    for (std::uint32_t a : moved_) dropEndedContacts(a);
    for (std::uint32_t a : moved_) findNewContacts(a);
    deliver(entered_);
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
