#pragma once

// How the real HTTP client behaves, from the settings "net.http_timeout" and "net.ca_file".

#include <string>

namespace engine {

class Settings;

struct HttpOptions {
    // Wall-clock seconds a request may take in all (connecting, sending, the answer) before
    // it fails as timed out. Without a limit, an answer lost on the way would leave its
    // routine (the startup check-in that retries every 2 s) waiting for good; 10 s is far
    // longer than a healthy backend answer takes even on a slow mobile link.
    double timeoutSeconds = 10;
    // A file of CA certificates to trust for https instead of the system's; empty: the
    // system's. Certificates are always checked.
    std::string caFile;
};

// The options from the settings. A time limit that is not a number of seconds above 0 keeps
// the default, with a message on stderr.
HttpOptions httpOptionsFrom(const Settings& settings);

}  // namespace engine
