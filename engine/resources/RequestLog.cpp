#include "engine/resources/RequestLog.hpp"

namespace engine {

void RequestLog::record(std::string_view name) {
    order_.emplace_back(name);
    distinct_.emplace(name);
}

bool RequestLog::contains(std::string_view name) const {
    return distinct_.contains(name);
}

void RequestLog::clear() {
    order_.clear();
    distinct_.clear();
}

}  // namespace engine
