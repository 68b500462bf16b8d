/*
 * Checks how the HTTP client's time limit and CA file are read from the settings, and what holds
 * when a setting is absent or unusable.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpOptions.hpp"
#include "engine/settings/Settings.hpp"

using namespace engine;

TEST(HttpOptionsTest, TheDefaultsAreTenSecondsAndTheSystemsCertificates) {
    const HttpOptions options = httpOptionsFrom(Settings{});
    EXPECT_EQ(options.timeoutSeconds, 10);
    EXPECT_EQ(options.caFile, "");
}

TEST(HttpOptionsTest, ATimeLimitThatIsNoPositiveNumberKeepsTheDefault) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Zero, a negative number, a word and an empty text each leave the 10 s default in place.
    const Case cases[] = {{"2.5", 2.5}, {"30", 30}, {"0", 10}, {"-1", 10}, {"soon", 10}, {"", 10}};
    for (const Case& c : cases) {
        Settings settings;
        settings.set("net.http_timeout", c.text);
        settings.set("net.ca_file", "/etc/dicerace/ca.pem");
        const HttpOptions options = httpOptionsFrom(settings);
        EXPECT_EQ(options.timeoutSeconds, c.seconds) << c.text;
        EXPECT_EQ(options.caFile, "/etc/dicerace/ca.pem");
    }
}
