#pragma once

// The base of every behaviour attached to a scene object. A component:
// - starts (start()) once, before its first update, in the first frame in which its object
//   is shown;
// - updates (update(dt)) every frame while it is enabled and its object is shown, unless it
//   was made with Updates::No (pure data holders such as trigger areas or UI images);
// - hears trigger contacts of its object (onTriggerEnter);
// - is told when its object is shown or hidden (onShow / onHide) and before it is removed
//   (onDestroy). Its routines and named calls end with it.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/routine/Routine.hpp"
#include "engine/routine/Scheduler.hpp"

namespace engine {

class GameObject;
class Scene;
class Engine;

class Component {
public:
    // ForDisplay: an update that only changes how things look (a prop turning, a pulse). It
    // is left out while nothing watches the frames (Engine::watched).
    enum class Updates { Yes, No, ForDisplay };
    explicit Component(Updates updates = Updates::Yes)
        : wantsUpdate_(updates != Updates::No), forDisplay_(updates == Updates::ForDisplay) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool started() const { return started_; }
    bool wantsUpdate() const { return wantsUpdate_; }

    // Called as soon as the component is attached, before the scene data fills its fields.
    virtual void onAttach() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void onDestroy() {}
    virtual void onEnabledChanged() {}
    // Seconds of game time until this component next needs a frame: something it polls may
    // change, or something it moves will touch something. Frames may be skipped up to then
    // (see FixedStepLoop); +inf means it only reacts to others. A component that moves things
    // continuously without reporting its contacts here must not be run with skipped frames.
    virtual double nextEventIn() const;

    // Timed sequences owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    // Operations by name: registered once, then called, delayed, repeated or cancelled by name.
    // Registering a name again replaces its operation, also for calls already delayed.
    void registerCall(std::string name, std::function<void()> operation);
    bool hasCall(std::string_view name) const;
    bool call(std::string_view name);  // false when no operation has that name
    void invoke(std::string_view name, float delay);
    void invokeRepeating(std::string_view name, float firstDelay, float period,
                         CallTiming timing = CallTiming::OnTime);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    const std::function<void()>* findCall(std::string_view name) const;
    std::function<void()> callLater(std::string_view name);  // what a delayed call runs
    void runCall(std::size_t slot);
    Scheduler& scheduler() const;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool wantsUpdate_ = true;
    bool forDisplay_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

// `c` as a T, or null. Components are looked up by type all the time (every contact asks the
// square it touched for its square record); a final class has no subclasses, so its own type
// is the only match and a comparison of types does instead of the general cast.
template <class T>
T* componentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_final_v<T>)
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace engine
