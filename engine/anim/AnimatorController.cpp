/*
 * Checks a controller's data and turns names into positions in its lists. validate stops at the
 * first problem and leaves its message in `error`. Its checks run in a fixed order, since later
 * ones build on earlier ones: the ring check follows `next` names already known to exist. Lookups
 * scan from the front, and Animator keeps the positions they return as its state and parameter
 * numbers.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {

// Gives false so that a check can report and return in one statement; with a null `error` the
// message is dropped.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool hasUniqueStateNames(const AnimatorController& c, std::string* error) {
    // The set holds views into the controller's own strings, which stay put while it is checked.
    std::set<std::string_view> seen;
    for (const auto& s : c.states) {
        if (s.name.empty()) return fail(error, "a state has no name");
        if (s.name == AnimatorController::anyState)
            return fail(error, "'*' stands for any state and cannot name one");
        if (!seen.insert(s.name).second)
            return fail(error, "two states are named '" + s.name + "'");
    }
    return true;
}

bool statesAreSound(const AnimatorController& c, std::string* error) {
    for (const auto& s : c.states) {
        // Length 0 is allowed: such a state hands on at once if it has a `next`. NaN fails the
        // finite test.
        if (!std::isfinite(s.length) || s.length < 0)
            return fail(error, "state '" + s.name + "' has a negative or endless length");
        if (!s.next.empty() && c.stateIndex(s.next) < 0)
            return fail(error, "state '" + s.name + "' goes on to unknown state '" + s.next + "'");
    }
    return true;
}

// States of no length hand on at once; a ring of them would never settle.
bool hasNoTimelessRing(const AnimatorController& c, std::string* error) {
    for (std::size_t start = 0; start < c.states.size(); ++start) {
        int at = static_cast<int>(start);
        // The hop limit ends a walk that runs into a ring without `start` in it; that ring is
        // found when one of its own states is the start.
        for (std::size_t hops = 0; hops <= c.states.size(); ++hops) {
            const AnimatorState& s = c.states[static_cast<std::size_t>(at)];
            // One state with a length is enough to break the ring, because time must pass there.
            if (s.length > 0 || s.next.empty()) break;
            at = c.stateIndex(s.next);
            if (at < 0) break;
            // For a -> b -> a, both of length 0, the walk from a goes to b, then back to a, and is
            // refused on the second hop.
            if (at == static_cast<int>(start))
                return fail(error, "state '" + c.states[start].name +
                                       "' comes back to itself through states of no length");
        }
    }
    return true;
}

bool transitionsAreSound(const AnimatorController& c, std::string* error) {
    for (const auto& t : c.transitions) {
        if (t.trigger.empty()) return fail(error, "a transition has no trigger");
        // "*" is tested first because no state bears that name and the lookup would give -1.
        if (t.from != AnimatorController::anyState && c.stateIndex(t.from) < 0)
            return fail(error,
                        "transition on '" + t.trigger + "' leaves unknown state '" + t.from + "'");
        // "*" gets no exception as a target: there would be no single state to enter.
        if (c.stateIndex(t.to) < 0)
            return fail(error,
                        "transition on '" + t.trigger + "' enters unknown state '" + t.to + "'");
    }
    return true;
}

bool floatsAreSound(const AnimatorController& c, std::string* error) {
    std::set<std::string_view> seen;
    for (const auto& f : c.floats) {
        if (f.name.empty()) return fail(error, "a float parameter has no name");
        if (!seen.insert(f.name).second)
            return fail(error, "two float parameters are named '" + f.name + "'");
        if (!std::isfinite(f.defaultValue))
            return fail(error, "float parameter '" + f.name + "' has no finite default");
    }
    return true;
}

}  // namespace

bool AnimatorController::validate(std::string* error) const {
    // Comes first because an empty `entry` means the first state, which has to exist.
    if (states.empty()) return fail(error, "there are no states");
    if (!entry.empty() && stateIndex(entry) < 0)
        return fail(error, "the entry state '" + entry + "' does not exist");
    return hasUniqueStateNames(*this, error) && statesAreSound(*this, error) &&
           hasNoTimelessRing(*this, error) && transitionsAreSound(*this, error) &&
           floatsAreSound(*this, error);
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::entryIndex() const {
    // After a successful validate this is never -1, so setController can pass it straight to
    // enter.
    if (entry.empty()) return states.empty() ? -1 : 0;
    return stateIndex(entry);
}

bool AnimatorController::hasTrigger(std::string_view name) const {
    // Looks at the trigger alone, not at `from`: a trigger that has no way out of the current
    // state is still accepted and waits.
    return std::any_of(transitions.begin(), transitions.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == name; });
}

int AnimatorController::floatIndex(std::string_view name) const {
    for (std::size_t i = 0; i < floats.size(); ++i)
        if (floats[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
