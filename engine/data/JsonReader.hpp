#pragma once

// The checks every reader of our JSON data files shares. Each value is type-checked before
// it is read, so malformed data ends in a message naming the place ("squares[12].x: expected
// a number") and never in an exception.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonReader {
    std::string* error = nullptr;

    bool fail(const std::string& where, std::string_view what) const {
        if (error) *error = where + ": " + std::string(what);
        return false;
    }

    bool isObject(const nlohmann::json& v, const std::string& where) const {
        return v.is_object() || fail(where, "expected an object");
    }

    // Unknown keys are refused: a misspelt key would otherwise silently read as its default.
    bool onlyKeys(const nlohmann::json& obj, std::initializer_list<std::string_view> keys,
                  const std::string& where) const {
        for (const auto& [key, value] : obj.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return fail(where, "unknown key '" + key + "'");
        }
        return true;
    }

    // A finite number that fits a float.
    bool number(const nlohmann::json& v, float& out, const std::string& where) const {
        if (!v.is_number()) return fail(where, "expected a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return fail(where, "number out of range");
        out = static_cast<float>(d);
        return true;
    }
};

}  // namespace engine
