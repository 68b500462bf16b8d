#pragma once

// A scene object: a name, a tag, a shown/hidden flag, a place in the hierarchy, a transform
// and components. Objects belong to a Scene, which creates, finds and removes them.
//
// The transform is local position, local scale and two rotations in degrees: about the view
// axis (z, a turn on the screen) and about the vertical axis (y, used to face a figure left or
// right). World placement composes parent ∘ translate ∘ rotY ∘ rotZ ∘ scale and is cached until
// the object or one of its ancestors changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Scene;
class Engine;

class GameObject {
public:
    GameObject(Scene& scene, std::uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::uint64_t id() const { return id_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Shown/hidden. An object is shown in the hierarchy when it and all its ancestors are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool shown);

    bool isRemoved() const { return removed_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::string_view name) const;
    // Relative path of child names separated by "/", as "bg/avatarbg_0/avatar_3".
    GameObject* findChild(std::string_view path) const;
    std::string path() const;  // "/root/child/…"
    // Re-parents; with keepWorld the world placement is kept, else the local one.
    void setParent(GameObject* parent, bool keepWorld = false);

    // Transform.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }
    float rotationZ() const { return rotZ_; }
    float rotationY() const { return rotY_; }
    void setRotation(float aboutY, float aboutZ);
    Vec3 position() const { return world().t; }
    void setPosition(Vec3 worldPos);
    Vec3 lossyScale() const;
    // Read far more often than it changes: the clean case is inline, a call only when the
    // placement has to be worked out again.
    const Affine& world() const {
        if (dirty_) refreshWorld();
        return world_;
    }
    const Affine& worldInverse() const;
    // Grows whenever the world placement of this object may have changed.
    std::uint64_t transformVersion() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Physics;
    void attach(std::unique_ptr<Component> c);
    void refreshWorld() const;
    void markDirty();
    void markSubtreeDirty();
    void noteAreas();  // an area was added to this object
    void refreshActive(bool parentActive);
    void removeChild(GameObject* c);
    // A new object's first parent: nothing to unlink, keep or re-measure yet.
    void joinAsNew(GameObject& parent);

    Scene* scene_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPos_;
    Vec3 localScale_{1, 1, 1};
    float rotY_ = 0, rotZ_ = 0;
    mutable Affine world_;
    mutable bool dirty_ = true;
    // A walking piece only moves: its world placement's linear part (the parent's times its
    // own rotation and scale) stays as it was, and only the translation is worked out again.
    // The linear part is kept while this object's rotation and scale are unchanged and the
    // parent's linear part is the one it was made from (linearStamp_ counts its remakes).
    mutable bool ownLinearChanged_ = true;
    mutable std::uint64_t linearStamp_ = 0;
    mutable std::uint64_t parentLinearStamp_ = 0;
    // Marking this object dirty must look at its children only when one of them may be clean
    // or has areas (its placement is worked out since this object's last marking, or the
    // physics wants to hear of it); a piece carries a score of figures nobody looks at.
    mutable bool childMayBeClean_ = false;
    bool childHasAreas_ = false;
    mutable Affine worldInverse_;
    mutable bool inverseValid_ = false;
    std::uint64_t version_ = 0;   // the scene's change count at this object's last own change
    bool hasAreas_ = false;       // the physics wants to hear when this object changes (noteAreas)
    bool physicsQueued_ = false;  // and has been told since its last step
};

}  // namespace engine
