#pragma once

// Window tests draw with SDL's offscreen video driver and a silent audio device unless the
// environment already chose others (an X server under Xvfb, say).

#include <cstdlib>

namespace windowtest {

inline void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game run as a child process loads SDL's plug-ins too (see SanitizerOptions.cpp).
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
}

}  // namespace windowtest
