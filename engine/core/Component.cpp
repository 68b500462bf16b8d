#include "engine/core/Component.hpp"

#include <cstdio>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

double Component::nextEventIn() const {
    return std::numeric_limits<double>::infinity();
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    if (e && object_) object_->scene().queueStart(*this);
    enabled_ = e;
    onEnabledChanged();
}

Engine& Component::engine() const {
    return object_->engine();
}
Scheduler& Component::scheduler() const {
    return object_->scene().scheduler();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return scheduler().start(this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle h) {
    scheduler().stop(h);
}
void Component::stopAllRoutines() {
    scheduler().stopAll(this);
}

void Component::registerCall(std::string name, std::function<void()> operation) {
    for (auto& [n, op] : calls_) {
        if (n == name) {
            op = std::move(operation);
            return;
        }
    }
    calls_.emplace_back(std::move(name), std::move(operation));
}

const std::function<void()>* Component::findCall(std::string_view name) const {
    for (auto& [n, op] : calls_)
        if (n == name) return &op;
    return nullptr;
}

bool Component::hasCall(std::string_view name) const {
    return findCall(name) != nullptr;
}

bool Component::call(std::string_view name) {
    const auto* op = findCall(name);
    if (!op) {
        std::fprintf(stderr, "dicerace: no operation named '%.*s'\n", static_cast<int>(name.size()),
                     name.data());
        return false;
    }
    auto copy = *op;  // the operation may register calls and move the list
    copy();
    return true;
}

// Operations are never unregistered, and registering a name again replaces its operation in
// place: a slot found now still holds that name's operation whenever the call falls due, and
// the call needs neither the name nor a search then. A name not registered yet is looked up
// when the call falls due.
std::function<void()> Component::callLater(std::string_view name) {
    for (std::size_t slot = 0; slot < calls_.size(); ++slot)
        if (calls_[slot].first == name) return [this, slot] { runCall(slot); };
    return [this, n = std::string(name)] { call(n); };
}

void Component::runCall(std::size_t slot) {
    auto copy = calls_[slot].second;  // the operation may register calls and move the list
    copy();
}

void Component::invoke(std::string_view name, float delay) {
    scheduler().invoke(this, std::string(name), callLater(name), delay);
}

void Component::invokeRepeating(std::string_view name, float firstDelay, float period,
                                CallTiming timing) {
    scheduler().invoke(this, std::string(name), callLater(name), firstDelay, period, timing);
}

void Component::cancelInvoke(std::string_view name) {
    scheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    scheduler().cancelAllInvokes(this);
}
bool Component::isInvoking(std::string_view name) const {
    return object_->scene().scheduler().isInvoking(this, name);
}

}  // namespace engine
