#pragma once

// The server that HttpService puts its routes on: plain http, or https when a certificate and
// key are given. Everything else (routes, limits, keep-alive) is the same on both.

#include <httplib.h>

#include <memory>
#include <string>

#include "servers/backend/Settings.hpp"

namespace backend {

// Null, with `problem` saying why (a file that cannot be read, is no PEM certificate or key,
// or a key that is not the certificate's), when https cannot be served.
std::unique_ptr<httplib::Server> makeServer(const Tls& tls, std::string& problem);

}  // namespace backend
