#pragma once
// Contrast as the web's accessibility guidelines measure it: relative luminance of sRGB colours
// and the ratio (lighter + 0.05) / (darker + 0.05), from 1 (same) to 21 (black on white).
#include <span>

#include "engine/core/Math.h"

namespace engine::render {

inline constexpr float kTextContrast = 4.5f;       // body text
inline constexpr float kLargeTextContrast = 3.0f;  // large text, controls, icons, board lines

float RelativeLuminance(Color c);
float ContrastRatio(Color a, Color b);
// A colour drawn with its alpha over an opaque background, as the eye gets it.
Color Over(Color top, Color background);
// The colour nearest to c (straight towards black or towards white, whichever needs the smaller
// step) that reaches the ratio against background; c itself when it does already.
Color NearestPassing(Color c, Color background, float ratio);
// The median luminance of a set of pixels (0 for none), as a grey colour.
Color MedianGrey(std::span<const float> luminances);
// The grey of a luminance.
Color GreyOfLuminance(float luminance);

}  // namespace engine::render
