#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.hpp"

namespace engine {

namespace {
struct CosSin {
    float c, s;
};
// Almost nothing in a scene is turned; cos(+0) and sin(+0) are exactly 1 and +0, so the
// shortcut gives the same bits as the library would.
CosSin cosSinOfDegrees(float deg) {
    if (deg == 0 && !std::signbit(deg)) return {1.0f, 0.0f};
    const float rad = deg * (std::numbers::pi_v<float> / 180.0f);
    return {std::cos(rad), std::sin(rad)};
}

Affine localAffine(Vec3 pos, Vec3 scale, float rotYDeg, float rotZDeg) {
    const auto [cy, sy] = cosSinOfDegrees(rotYDeg);
    const auto [cz, sz] = cosSinOfDegrees(rotZDeg);
    // rotY * rotZ, then scale the columns.
    Affine a;
    a.m[0] = cy * cz * scale.x;
    a.m[1] = -cy * sz * scale.y;
    a.m[2] = sy * scale.z;
    a.m[3] = sz * scale.x;
    a.m[4] = cz * scale.y;
    a.m[5] = 0;
    a.m[6] = -sy * cz * scale.x;
    a.m[7] = sy * sz * scale.y;
    a.m[8] = cy * scale.z;
    a.t = pos;
    return a;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::uint64_t id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::setName(std::string name) {
    scene_->unindexName(*this);
    name_ = std::move(name);
    scene_->indexName(*this);
}

void GameObject::setActive(bool shown) {
    if (activeSelf_ == shown) return;
    activeSelf_ = shown;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (hasAreas_) scene_->physics().noteChanged(*this);
    for (auto& c : components_) {
        if (now) scene_->queueStart(*c);
        if (now)
            c->onShow();
        else
            c->onHide();
    }
    for (auto* ch : children_) ch->refreshActive(now);
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->child(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string{};
    return p + "/" + name_;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) return;  // never make an object its own ancestor
    // Only a move that keeps the world placement needs the old one.
    const Affine oldWorld = keepWorld ? world() : Affine{};
    const Vec3 oldScale = keepWorld ? lossyScale() : Vec3{};
    if (parent_)
        parent_->removeChild(this);
    else
        std::erase(scene_->roots_, this);
    parent_ = parent;
    // What lies below is laid out in this object's rectangle, which may now be another size.
    if (!children_.empty()) scene_->noteLayoutChange();
    if (parent_) {
        parent_->children_.push_back(this);
        if (hasAreas_) parent_->childHasAreas_ = true;
    } else {
        scene_->roots_.push_back(this);
    }
    if (keepWorld) {
        Affine inv = parent_ ? parent_->world().inverse() : Affine{};
        localPos_ = inv.apply(oldWorld.t);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x ? oldScale.x / ps.x : 0, ps.y ? oldScale.y / ps.y : 0,
                       ps.z ? oldScale.z / ps.z : 0};
    }
    ownLinearChanged_ = true;  // another parent, another linear part
    markDirty();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::joinAsNew(GameObject& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
    refreshActive(parent.activeInHierarchy_);
}

void GameObject::removeChild(GameObject* c) {
    std::erase(children_, c);
}

// Setting what is already there is no change: nothing moved, nothing to re-measure.
void GameObject::setLocalPosition(Vec3 p) {
    if (p == localPos_) return;
    localPos_ = p;
    markDirty();
}

void GameObject::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    ownLinearChanged_ = true;
    markDirty();
}

void GameObject::setRotation(float aboutY, float aboutZ) {
    if (aboutY == rotY_ && aboutZ == rotZ_) return;
    rotY_ = aboutY;
    rotZ_ = aboutZ;
    ownLinearChanged_ = true;
    markDirty();
}

void GameObject::setPosition(Vec3 worldPos) {
    setLocalPosition(parent_ ? parent_->worldInverse().apply(worldPos) : worldPos);
}

const Affine& GameObject::worldInverse() const {
    const Affine& w = world();
    if (!inverseValid_) {
        worldInverse_ = w.inverse();
        inverseValid_ = true;
    }
    return worldInverse_;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (auto* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

void GameObject::refreshWorld() const {
    const Affine* parentWorld = parent_ ? &parent_->world() : nullptr;
    if (ownLinearChanged_ || (parent_ && parent_->linearStamp_ != parentLinearStamp_)) {
        Affine local = localAffine(localPos_, localScale_, rotY_, rotZ_);
        world_ = parentWorld ? parentWorld->then(local) : local;
        ownLinearChanged_ = false;
        ++linearStamp_;
        parentLinearStamp_ = parent_ ? parent_->linearStamp_ : 0;
    } else {
        // The translation as Affine::then works it out, so the bits are the same.
        world_.t = parentWorld ? parentWorld->apply(localPos_) : localPos_;
    }
    dirty_ = false;
    if (parent_) parent_->childMayBeClean_ = true;
    inverseValid_ = false;
}

std::uint64_t GameObject::transformVersion() const {
    std::uint64_t newest = version_;
    for (const GameObject* p = parent_; p; p = p->parent_) newest = std::max(newest, p->version_);
    return newest;
}

void GameObject::markDirty() {
    // The change is stamped here only: descendants read it on their way up, so a moved piece
    // need not visit the figures below it that nobody looks at.
    version_ = ++scene_->transformChanges_;
    markSubtreeDirty();
}

void GameObject::markSubtreeDirty() {
    if (hasAreas_) scene_->physics().noteChanged(*this);
    if (dirty_) return;  // a dirty object's descendants are dirty already
    dirty_ = true;
    if (!childMayBeClean_ && !childHasAreas_) return;
    childMayBeClean_ = false;
    for (auto* c : children_)
        if (!c->dirty_ || c->hasAreas_) c->markSubtreeDirty();  // the others have nothing to do
}

void GameObject::noteAreas() {
    hasAreas_ = true;
    if (parent_) parent_->childHasAreas_ = true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    // Most objects get one to four components: room for them at once saves regrowing.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(c));
    scene_->componentAttached(ref);
    ref.onAttach();
}

}  // namespace engine
