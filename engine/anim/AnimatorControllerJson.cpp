/*
 * Fills an AnimatorController from JSON, then has validate check how its parts fit together.
 * Reader's methods go from the whole object down to single values, each writing into the target it
 * is handed, and the && chains stop at the first value that does not fit. `where` grows on the way
 * down into the path used in messages. Only a controller that passes both stages is returned;
 * otherwise the caller gets an empty one.
 */
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.hpp"

#include "engine/anim/AnimatorController.hpp"

// Reading a controller from data. Every value is type-checked before it is read, so malformed
// data ends in a message naming the place ("states[2].length: ...") and never in an exception.

namespace engine {

namespace {

using nlohmann::json;

struct Reader : engine::JsonReader {
    // `required` asks only that the key is there: an empty name passes here and is refused later
    // by validate. A missing optional key leaves `out` at its default.
    bool string(const json& obj, const char* key, bool required, std::string& out,
                const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || fail(where, std::string("missing '") + key + "'");
        // Tested first because get<std::string> throws on a value of another type.
        if (!it->is_string()) return fail(where + "." + key, "expected a string");
        out = it->get<std::string>();
        return true;
    }

    bool optionalNumber(const json& obj, const char* key, float& out,
                        const std::string& where) const {
        auto it = obj.find(key);
        return it == obj.end() || number(*it, out, where + "." + key);
    }

    bool optionalBool(const json& obj, const char* key, bool& out, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return fail(where + "." + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }

    // Null means either a missing key or a value that is no list. With `required` false a missing
    // key leaves no message, so the caller has to tell the two apart. The pointer leads into `obj`
    // and lasts no longer than it.
    const json* array(const json& obj, const char* key, bool required) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) fail("controller", std::string("missing '") + key + "'");
            return nullptr;
        }
        if (!it->is_array()) {
            fail(key, "expected a list");
            return nullptr;
        }
        return &*it;
    }

    bool state(const json& v, const std::string& where, AnimatorState& out) const {
        return isObject(v, where) && onlyKeys(v, {"name", "length", "next", "loop"}, where) &&
               string(v, "name", true, out.name, where) &&
               optionalNumber(v, "length", out.length, where) &&
               string(v, "next", false, out.next, where) &&
               optionalBool(v, "loop", out.loop, where);
    }

    bool transition(const json& v, const std::string& where, AnimatorTransition& out) const {
        return isObject(v, where) && onlyKeys(v, {"from", "trigger", "to"}, where) &&
               string(v, "from", true, out.from, where) &&
               string(v, "trigger", true, out.trigger, where) &&
               string(v, "to", true, out.to, where);
    }

    bool states(const json& data, AnimatorController& c) const {
        const json* list = array(data, "states", true);
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The entry is added before it is read, so a failure leaves it half filled in `c`,
            // which fromJson then throws away.
            if (!state((*list)[i], "states[" + std::to_string(i) + "]", c.states.emplace_back()))
                return false;
        }
        return true;
    }

    bool transitions(const json& data, AnimatorController& c) const {
        // Settles the missing key beforehand, so that a null from array can only mean a wrong
        // type.
        if (!data.contains("transitions")) return true;
        const json* list = array(data, "transitions", false);
        if (!list) return false;
        // The list's order is kept, since it decides which transition is tried first.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = "transitions[" + std::to_string(i) + "]";
            if (!transition((*list)[i], where, c.transitions.emplace_back())) return false;
        }
        return true;
    }

    bool floats(const json& data, AnimatorController& c) const {
        auto it = data.find("floats");
        if (it == data.end()) return true;
        if (!isObject(*it, "floats")) return false;
        // A plain json object is walked in key order, so {"b": 1, "a": 2} puts a at index 0 and b
        // at 1, whatever the order in the text.
        for (const auto& [name, value] : it->items()) {
            AnimatorFloat& f = c.floats.emplace_back();
            f.name = name;
            if (!number(value, f.defaultValue, "floats." + name)) return false;
        }
        return true;
    }

    bool controller(const json& data, AnimatorController& c) const {
        return isObject(data, "controller") &&
               onlyKeys(data, {"entry", "states", "transitions", "floats"}, "controller") &&
               string(data, "entry", false, c.entry, "controller") && states(data, c) &&
               transitions(data, c) && floats(data, c);
    }
};

}  // namespace

AnimatorController AnimatorController::fromJson(const json& data, std::string* error) {
    AnimatorController c;
    // validate is not run after a failed read, so its complaint cannot replace the reader's
    // message.
    if (!Reader{{error}}.controller(data, c) || !c.validate(error)) return {};
    // Clears text left from an earlier call, so that success leaves `error` empty.
    if (error) error->clear();
    return c;
}

}  // namespace engine
