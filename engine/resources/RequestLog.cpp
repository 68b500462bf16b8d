/*
 * Records requested names by storing each distinct text once in a set and keeping the order as
 * pointers to those elements.
 */
#include "engine/resources/RequestLog.hpp"

namespace engine {

void RequestLog::record(std::string_view name) {
    auto it = distinct_.find(name);
    if (it == distinct_.end()) it = distinct_.emplace(name).first;
    // Points at the set's own copy, as the caller's view may not outlive the call.
    order_.push_back(&*it);
}

std::vector<std::string> RequestLog::inOrder() const {
    std::vector<std::string> out;
    out.reserve(order_.size());
    for (const std::string* name : order_) out.push_back(*name);
    return out;
}

bool RequestLog::contains(std::string_view name) const {
    return distinct_.contains(name);
}

void RequestLog::clear() {
    order_.clear();  // before the names it points at
    distinct_.clear();
}

}  // namespace engine
