#pragma once

// One loaded scene: it owns every object in it and the per-scene systems (routines and named
// calls, trigger contacts, tweens, animators). Unloading the scene destroys all of them; only
// class-level (static) values of the game outlive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animators.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/routine/Scheduler.hpp"

namespace engine {

class Engine;

// A template makes a fresh object tree: it fills the root it is given (components, children).
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return physics_; }
    Tweens& tweens() { return tweens_; }
    Animators& animators() { return animators_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, Vec3 position, GameObject* parent = nullptr);
    // Removal happens at the end of the frame (children go with their parent); with a delay,
    // at the end of the frame in which that many game seconds have passed.
    void destroy(GameObject& obj);
    void destroy(GameObject& obj, float delaySeconds);

    // "name", "parent/child" (a child of any object so named) or "/root/child" (from a root).
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* byId(std::uint64_t id) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Grows whenever a UI rectangle that others are laid out in may have changed: sizes and
    // anchors of elements with something below them, and moves of objects with children
    // (see RectTransform, which remembers its rectangle until then).
    std::uint64_t layoutVersion() const { return layoutChanges_; }
    void noteLayoutChange() { ++layoutChanges_; }
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            for (auto& c : o->components())
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }

    // Frame phases, called by the engine's frame loop in this order.
    void startPending();
    void updateComponents(float dt);
    void flushRemovals();

    // Game seconds until anything in the scene next needs a frame: a named call or routine
    // that falls due, a tween or animator event, or what a component reports. A component
    // whose update is left out (for display, nobody watching) is not asked.
    double nextEventIn() const;

private:
    friend class GameObject;
    friend class Component;
    void indexName(GameObject& o);
    void unindexName(GameObject& o);
    void componentAttached(Component& c);
    // A component that may start now: it was made, its object shown, or it was enabled.
    void queueStart(Component& c);
    void removeNow(GameObject& o);
    void freeObjects(const std::vector<GameObject*>& batch,
                     const std::vector<GameObject*>& sortedBatch);
    void markRemoved(GameObject& o);
    void collectSubtree(GameObject& o, std::vector<GameObject*>& out);
    static bool matchesPath(const GameObject& o, std::string_view path, bool fromRoot);

    Engine& engine_;
    std::string name_;
    Scheduler scheduler_;
    Physics physics_;
    Tweens tweens_;
    Animators animators_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> byId_;                     // ids count up from 1, so an id is an index
    // Looked up by string_view, so a find builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<GameObject*> roots_;
    // Components that may start in the next start phase. Those of hidden objects are not
    // kept here: they come back when their object is shown, so hidden panels cost nothing.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updatables_;  // in the order made
    // The same less those whose update is only for display: the list of a run nobody watches.
    std::vector<Component*> ruleUpdatables_;
    const std::vector<Component*>& updating() const;
    std::vector<GameObject*> toRemove_;
    std::uint64_t nextId_ = 1;
    std::uint64_t transformChanges_ = 0;  // placements changed so far (see transformVersion)
    std::uint64_t layoutChanges_ = 1;     // see layoutVersion
};

}  // namespace engine
