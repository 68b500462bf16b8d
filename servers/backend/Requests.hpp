#pragma once

// The form posts the game makes, one handler per path. A handler reads and checks its whole
// form before it stores anything, and answers with the body the game expects.

#include <span>
#include <string>

#include "servers/backend/Form.hpp"
#include "servers/backend/Settings.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

struct Answer {
    int status = 200;
    std::string body;
};

// Answers of requests the game does not read: "ok" when stored, "unknown id" (still 200,
// so that a player the backend has never seen can pass the startup check-in) when no
// player has the id.
inline constexpr const char* kStored = "ok";
inline constexpr const char* kUnknownId = "unknown id";

struct RequestContext {
    const Form& form;
    Storage& store;
    const Limits& limits;
};

using Handler = Answer (*)(const RequestContext&);

struct Route {
    const char* path;
    Handler handler;
};

// Every path the backend answers (POST).
std::span<const Route> routes();

}  // namespace backend
