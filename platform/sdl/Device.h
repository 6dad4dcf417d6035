#pragma once
// Device services on SDL: the system locale, the safe area (the whole window on a desktop) and
// vibration, which on a desktop is a log line and a short shake of the picture.
#include <SDL.h>

#include <functional>

#include "engine/platform/Services.h"

namespace platform::sdl {

class Device final : public engine::IDevice {
public:
    // size gives the drawable size in pixels; now the real time in seconds.
    Device(std::function<engine::Vec2()> size, std::function<double()> now)
        : _size(std::move(size)), _now(std::move(now)) {}

    std::optional<engine::Locale> SystemLocale() override;
    engine::Rect SafeArea() override;
    void Vibrate(int milliseconds) override;
    std::string PreferredDataDir() override;

    // Offset in pixels to draw the frame at while a vibration shakes it.
    engine::Vec2 ShakeOffset() const;

    // "pt_BR" / "pt-BR" / "en" to a locale; empty language gives nothing.
    static std::optional<engine::Locale> ParseLocale(const char* language, const char* country);

private:
    std::function<engine::Vec2()> _size;
    std::function<double()> _now;
    double _shakeUntil = -1;
    double _shakeStart = 0;
};

}  // namespace platform::sdl
