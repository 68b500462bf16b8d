#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), scheduler_(engine.time()), tweens_(engine.time()) {
}

Scene::~Scene() {
    // Everything ends with the scene: each component hears onDestroy, then the systems let go
    // of it before the objects are freed.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->onDestroy();
    // Every routine and call ends while its component still exists. Tweens, animators and
    // trigger areas only hold pointers, and go with the scene without looking at them.
    scheduler_.clear();
    objects_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (byId_.size() <= ref.id()) byId_.resize(ref.id() + 1, nullptr);
    byId_[ref.id()] = &ref;
    indexName(ref);
    if (parent)
        ref.joinAsNew(*parent);
    else
        roots_.push_back(&ref);
    return ref;
}

GameObject& Scene::instantiate(const Template& t, GameObject* parent) {
    GameObject& root = create(t.name, parent);
    if (t.build) t.build(root);
    return root;
}

GameObject& Scene::instantiate(const Template& t, Vec3 position, GameObject* parent) {
    GameObject& root = instantiate(t, parent);
    root.setPosition(position);
    return root;
}

void Scene::destroy(GameObject& obj) {
    if (obj.removed_) return;
    markRemoved(obj);
    toRemove_.push_back(&obj);
}

void Scene::markRemoved(GameObject& obj) {
    // The whole tree stops at once: nothing under a removed object updates or is found.
    obj.removed_ = true;
    for (auto* c : obj.children_) markRemoved(*c);
}

void Scene::destroy(GameObject& obj, float delaySeconds) {
    std::uint64_t id = obj.id();
    scheduler_.invoke(
        &obj, "destroy",
        [this, id] {
            if (auto* o = byId(id)) destroy(*o);
        },
        delaySeconds);
}

GameObject* Scene::byId(std::uint64_t id) const {
    return id < byId_.size() ? byId_[id] : nullptr;
}

void Scene::indexName(GameObject& o) {
    byName_[o.name_].push_back(&o);
}

void Scene::unindexName(GameObject& o) {
    auto it = byName_.find(o.name_);
    if (it == byName_.end()) return;
    std::erase(it->second, &o);
    if (it->second.empty()) byName_.erase(it);
}

namespace {
// The last part of a path of names separated by "/", empty parts skipped.
std::string_view lastPart(std::string_view& path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    return part;
}
}  // namespace

// True when `o` is named by the last part of `path` and its parents, in turn, by the parts
// before it (a path from the root must also end at a root).
bool Scene::matchesPath(const GameObject& o, std::string_view path, bool fromRoot) {
    const GameObject* at = &o;
    if (at->name_ != lastPart(path)) return false;
    for (std::string_view part = lastPart(path); !part.empty(); part = lastPart(path)) {
        at = at->parent_;
        if (!at || at->name_ != part) return false;
    }
    return !fromRoot || at->parent_ == nullptr;
}

GameObject* Scene::find(std::string_view path) const {
    const bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    std::string_view rest = path;
    const std::string_view name = lastPart(rest);
    if (name.empty()) return nullptr;
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->removed_ && matchesPath(*o, path, fromRoot)) return o;
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->removed_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->removed_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void Scene::queueStart(Component& c) {
    if (!c.started_ && !c.object_->removed_) pendingStart_.push_back(&c);
}

void Scene::componentAttached(Component& c) {
    queueStart(c);
    if (c.wantsUpdate_) updatables_.push_back(&c);
    if (c.wantsUpdate_ && !c.forDisplay_) ruleUpdatables_.push_back(&c);
}

// A run nobody watches walks only the updates a rule reads, in every frame twice (the
// updates, the look-ahead): the display ones are not even looked at.
const std::vector<Component*>& Scene::updating() const {
    return engine_.watched() ? updatables_ : ruleUpdatables_;
}

void Scene::startPending() {
    // Components made by a start() start in the same phase. Hidden or disabled ones drop out
    // and are queued again when shown or enabled.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        GameObject& o = *c->object_;
        if (c->started_ || o.removed_ || !o.activeInHierarchy_ || !c->enabled_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void Scene::updateComponents(float dt) {
    // By index: an update may make components (they first update in the next frame), and the
    // list may move as it grows.
    const std::vector<Component*>& list = updating();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        const GameObject& o = *c->object_;
        if (c->started_ && c->enabled_ && o.activeInHierarchy_ && !o.removed_) c->update(dt);
    }
}

double Scene::nextEventIn() const {
    for (const Component* c : pendingStart_)
        if (c->object_->activeInHierarchy_ && c->enabled_ && !c->object_->removed_) return 0;
    if (!toRemove_.empty()) return 0;
    double next = scheduler_.nextDue() - engine_.time().time();
    next = std::min({next, tweens_.nextEventIn(), animators_.nextEventIn()});
    for (const Component* c : updating()) {
        const GameObject& o = *c->object_;
        if (c->started_ && c->enabled_ && o.activeInHierarchy_ && !o.removed_)
            next = std::min(next, c->nextEventIn());
    }
    return std::max(0.0, next);
}

void Scene::collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto* ch : o.children_) collectSubtree(*ch, out);
}

void Scene::flushRemovals() {
    while (!toRemove_.empty()) {
        // Parents before children, in the order removals were asked for: destroy hooks run
        // in the same order on every run.
        std::vector<GameObject*> batch;
        for (auto* o : std::exchange(toRemove_, {})) collectSubtree(*o, batch);
        std::vector<GameObject*> seen;
        std::erase_if(batch, [&](GameObject* o) {
            if (std::binary_search(seen.begin(), seen.end(), o)) return true;
            seen.insert(std::upper_bound(seen.begin(), seen.end(), o), o);
            return false;
        });
        for (auto* o : batch) {
            o->removed_ = true;
            for (auto& c : o->components_) c->onDestroy();
        }
        for (auto* o : batch) removeNow(*o);
        freeObjects(batch, seen);
    }
}

// Freed only after the whole batch is unlinked, so parents are still there to ask. The
// objects are kept in the order they were made, which is the order of their ids, and what goes
// is mostly what was made last (popups, snowballs): only the objects from the oldest one in
// the batch on are looked at.
void Scene::freeObjects(const std::vector<GameObject*>& batch,
                        const std::vector<GameObject*>& sortedBatch) {
    if (batch.empty()) return;
    std::uint64_t oldest = batch.front()->id();
    for (const GameObject* o : batch) oldest = std::min(oldest, o->id());
    auto from = std::lower_bound(objects_.begin(), objects_.end(), oldest,
                                 [](const auto& o, std::uint64_t id) { return o->id() < id; });
    objects_.erase(std::remove_if(from, objects_.end(),
                                  [&](const auto& o) {
                                      return std::binary_search(sortedBatch.begin(),
                                                                sortedBatch.end(), o.get());
                                  }),
                   objects_.end());
}

void Scene::removeNow(GameObject& o) {
    for (auto& c : o.components_) {
        scheduler_.ownerRemoved(c.get());
        std::erase(pendingStart_, c.get());
        std::erase(updatables_, c.get());
        std::erase(ruleUpdatables_, c.get());
    }
    scheduler_.ownerRemoved(&o);
    tweens_.objectRemoved(o);
    physics_.objectRemoved(o);
    animators_.objectRemoved(o);
    if (o.parent_ && !o.parent_->removed_) o.parent_->removeChild(&o);
    if (!o.parent_) std::erase(roots_, &o);
    unindexName(o);
    byId_[o.id()] = nullptr;
}

}  // namespace engine
