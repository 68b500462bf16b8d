/*
 * Fills the HTTP options from the settings, starting from the struct's defaults so that a refused
 * time limit leaves a usable one.
 */
#include "engine/net/HttpOptions.hpp"

#include <cmath>
#include <cstdio>

#include "engine/settings/Settings.hpp"

namespace engine {

HttpOptions httpOptionsFrom(const Settings& settings) {
    HttpOptions options;
    // NAN fails the comparison below just as zero and negative numbers do, so one test covers them
    // all.
    const double timeout = settings.getDouble("net.http_timeout", NAN);
    if (timeout > 0) {
        options.timeoutSeconds = timeout;
    } else {
        std::fprintf(stderr,
                     "dicerace: net.http_timeout must be a number of seconds above 0, not "
                     "'%s'; using %g\n",
                     settings.getString("net.http_timeout").c_str(), options.timeoutSeconds);
    }
    options.caFile = settings.getString("net.ca_file");
    return options;
}

}  // namespace engine
