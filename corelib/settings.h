#pragma once

namespace core {

// Process-wide settings of the core package.
class Settings {
public:
    Settings() = delete;

    static constexpr float kDefaultScreenDpi = 96.0F;

    // Dots per inch of the screen, for conversions between physical and
    // pixel lengths. kDefaultScreenDpi until someone sets it.
    static float ScreenDpi() noexcept;
    static void SetScreenDpi(float dpi) noexcept;
};

} // namespace core
