#include "engine/net/OfflineHttp.hpp"

#include <algorithm>
#include <utility>

namespace engine {

HttpRequest OfflineHttp::post(const std::string&, const FormFields&) {
    return queue();
}

HttpRequest OfflineHttp::get(const std::string&) {
    return queue();
}

HttpRequest OfflineHttp::queue() {
    auto transfer = std::make_shared<HttpTransfer>();
    pending_.push_back(transfer);
    return HttpRequest(std::move(transfer));
}

void OfflineHttp::poll() {
    if (!pending_.empty()) failPending();  // the common frame: nothing was asked
}

void OfflineHttp::failPending() {
    // A routine resumed here may make a new request: that one fails in the next phase.
    for (auto& transfer : std::exchange(pending_, {}))
        transfer->finish(HttpResult{false, "", kError});
}

bool OfflineHttp::busy() const {
    return !pending_.empty() && std::any_of(pending_.begin(), pending_.end(),
                                            [](const auto& t) { return !t->abandoned(); });
}

}  // namespace engine
