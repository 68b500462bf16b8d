#pragma once

namespace engine {

// The device screen as the game sees it. Headless it keeps the reference size.
struct Screen {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    int width = 720;
    int height = 1280;
    int sleepTimeout = SystemSetting;
};

}  // namespace engine
