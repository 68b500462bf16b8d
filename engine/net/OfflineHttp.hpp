#pragma once

// The engine's client until a program chooses another: no network at all. Every request
// fails with "no network" in the next network phase, never in the frame it was made, like
// a request that really went out, so that a routine that retries at once cannot spin.

#include <memory>
#include <vector>

#include "engine/net/HttpClient.hpp"

namespace engine {

class OfflineHttp final : public HttpClient {
public:
    static constexpr const char* kError = "no network";

    HttpRequest post(const std::string& url, const FormFields& fields) override;
    HttpRequest get(const std::string& url) override;
    void poll() override;
    bool busy() const override;
    void wait(double) override {}

private:
    HttpRequest queue();
    void failPending();

    std::vector<std::shared_ptr<HttpTransfer>> pending_;
};

}  // namespace engine
