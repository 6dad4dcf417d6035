/*
 * Converts sRGB colours to relative luminance and back, and builds contrast checks on that.
 * ContrastRatio compares two luminances, NearestPassing calls it repeatedly while moving a colour,
 * and the grey helpers return through Encode. Luminance ignores alpha, so a translucent colour has
 * to go through Over before it is measured.
 */
#include "engine/render/Contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::render {

namespace {
float Linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Encode(float l) {
    l = std::clamp(l, 0.0f, 1.0f);
    return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}
}  // namespace

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color bg) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bg.r * (1 - a), top.g * a + bg.g * (1 - a), top.b * a + bg.b * (1 - a), 1};
}

Color NearestPassing(Color c, Color background, float ratio) {
    if (ContrastRatio(c, background) >= ratio) return c;
    // Steps of 1/256 along each way; the first that passes is the nearest on that way.
    auto first = [&](Color to) -> std::optional<float> {
        for (int i = 1; i <= 256; ++i) {
            const float t = static_cast<float>(i) / 256.0f;
            if (ContrastRatio(Lerp(c, to, t), background) >= ratio) return t;
        }
        return std::nullopt;
    };
    // Both targets carry c's alpha, so the blend moves only red, green and blue.
    const Color black{0, 0, 0, c.a}, white{1, 1, 1, c.a};
    const auto dark = first(black), light = first(white);
    auto distance = [&](Color to, float t) {
        const Color d = Lerp(c, to, t);
        return std::hypot(d.r - c.r, d.g - c.g, d.b - c.b);
    };
    if (dark && (!light || distance(black, *dark) <= distance(white, *light))) return Lerp(c, black, *dark);
    if (light) return Lerp(c, white, *light);
    // Neither end reaches the ratio. Against a background of luminance 0.18 black gives 0.23 /
    // 0.05 = 4.6 and white 1.05 / 0.23 = 4.57, so a ratio of 7 fails both ways and black is
    // returned as the better one.
    return ContrastRatio(black, background) > ContrastRatio(white, background) ? black : white;
}

Color GreyOfLuminance(float luminance) {
    const float v = Encode(luminance);
    return {v, v, v, 1};
}

Color MedianGrey(std::span<const float> luminances) {
    if (luminances.empty()) return GreyOfLuminance(0);
    std::vector<float> v(luminances.begin(), luminances.end());
    // An even count takes the upper middle value, not an average: 0.1, 0.2, 0.3, 0.4 gives index
    // 2, so 0.3.
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return GreyOfLuminance(*mid);
}

}  // namespace engine::render
