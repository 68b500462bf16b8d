#include "servers/backend/MakeServer.hpp"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace backend {

namespace {

// OpenSSL's first reason for the failure ("no start line", "key values mismatch"...); the
// later ones only say which step gave up ("PEM lib").
std::string tlsError() {
    unsigned long code = ERR_peek_error();
    ERR_clear_error();
    const char* reason = code ? ERR_reason_error_string(code) : nullptr;
    return reason ? reason : "unknown error";
}

// OpenSSL's own message for a missing file is vaguer than the system's.
bool readable(const std::string& path, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) {
        std::fclose(file);
        return true;
    }
    problem = "cannot read " + path + ": " + std::strerror(errno);
    return false;
}

// An encrypted key would make OpenSSL ask for its passphrase on the terminal, and a server
// started by a service manager would wait there for ever; refusing it is clearer.
int noPassphrase(char*, int, int, void*) {
    return 0;
}

bool loadPair(SSL_CTX& context, const Tls& tls, std::string& problem) {
    if (!readable(tls.certFile, problem) || !readable(tls.keyFile, problem)) return false;
    SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
    SSL_CTX_set_options(&context,
                        SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_CTX_set_default_passwd_cb(&context, noPassphrase);
    if (SSL_CTX_use_certificate_chain_file(&context, tls.certFile.c_str()) != 1) {
        problem = "cannot use the certificate " + tls.certFile + ": " + tlsError();
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(&context, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(&context) != 1) {
        problem = "cannot use the key " + tls.keyFile + " with the certificate " + tls.certFile +
                  ": " + tlsError();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<httplib::Server> makeServer(const Tls& tls, std::string& problem) {
    if (!tls.on()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(
        [&](SSL_CTX& context) { return loadPair(context, tls, problem); });
    if (server->is_valid()) return server;
    if (problem.empty()) problem = "cannot set up TLS: " + tlsError();
    return nullptr;
}

}  // namespace backend
