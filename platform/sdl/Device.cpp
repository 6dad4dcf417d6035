/*
 * Answers the engine's device queries through SDL and keeps a small shake state. Vibrate stamps a
 * start and an end from the injected clock, and ShakeOffset later turns the time left into a
 * sideways offset, so nothing has to be ticked or reset.
 */
#include "platform/sdl/Device.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"

namespace platform::sdl {

std::optional<engine::Locale> Device::ParseLocale(const char* language, const char* country) {
    if (!language || !*language) return std::nullopt;
    engine::Locale l;
    // Copying stops at the first non-letter, so "pt_BR" gives only "pt" and the region has to come
    // in through country.
    for (const char* p = language; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
        l.language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    if (l.language.empty()) return std::nullopt;
    if (country)
        for (const char* p = country; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
            l.country.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    return l;
}

std::optional<engine::Locale> Device::SystemLocale() {
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return std::nullopt;
    std::optional<engine::Locale> result;
    for (SDL_Locale* l = list; l->language && !result; ++l) {
        if (std::string_view(l->language) == "C" || std::string_view(l->language) == "POSIX") continue;
        result = ParseLocale(l->language, l->country);
    }
    // SDL hands over ownership of the list; ParseLocale has already copied the letters out.
    SDL_free(list);
    return result;
}

engine::Rect Device::SafeArea() {
    engine::Vec2 s = _size();
    return {0, 0, s.x, s.y};
}

void Device::Vibrate(int milliseconds) {
    int ms = std::clamp(milliseconds, 0, 2000);
    engine::log::Info(fmt::format("vibrate {} ms", ms));
    _shakeStart = _now();
    // The shake is capped at 300 ms: a request of 500 ends 0.3 s after the start.
    _shakeUntil = _shakeStart + std::min(ms, 300) / 1000.0;
}

engine::Vec2 Device::ShakeOffset() const {
    double t = _now();
    if (t >= _shakeUntil) return {};
    // k falls linearly from 1 to 0, so halfway through the swing is at most 3 pixels.
    double k = (_shakeUntil - t) / std::max(_shakeUntil - _shakeStart, 1e-3);
    return {static_cast<float>(std::sin((t - _shakeStart) * 90.0) * 6.0 * k), 0};
}

std::string Device::PreferredDataDir() {
#if defined(__ANDROID__)
    if (char* p = SDL_GetPrefPath("Clearway", "Clearway")) {
        std::string dir(p);
        SDL_free(p);
        return dir;
    }
#endif
    return {};
}

}  // namespace platform::sdl
