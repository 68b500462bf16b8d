/*
 * Settles a request by result or by abandonment, emptying the waiter either way.
 */
#include "engine/net/HttpTransfer.hpp"

#include <utility>

namespace engine {

void HttpTransfer::finish(HttpResult result) {
    if (finished_ || abandoned_) return;
    result_ = std::move(result);
    finished_ = true;
    // Emptied before the wake, so that a waiter set by the resumed routine is kept.
    std::exchange(waiter_, {}).wake();
}

void HttpTransfer::abandon() {
    abandoned_ = true;
    waiter_ = {};
}

}  // namespace engine
