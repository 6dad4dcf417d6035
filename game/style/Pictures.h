#pragma once
// Sprite paths of the vector pictures under assets/Sprites that no atlas names (the currency and
// prop pictures live in SpriteManager's atlases).
#include <array>
#include <string_view>

namespace game::style::pictures {

// Six sectors, slot i at 60 * i degrees clockwise from the top; the pointer rests on top.
inline constexpr std::string_view kWheel = "Sprites/Spin/wheel";
inline constexpr std::string_view kWheelPointer = "Sprites/Spin/pointer";
inline constexpr std::string_view kLoadingFlag = "Sprites/Loading/flag";
inline constexpr std::string_view kCup = "Sprites/Reward/cup";
// Test mode marks where a tap landed with it (32 x 32, white, tinted).
inline constexpr std::string_view kDebugDot = "Sprites/Debug/DebugDot";
// The praise pictures the Good effect picks from.
inline constexpr std::array<std::string_view, 4> kGood = {"Sprites/Good/good_star", "Sprites/Good/good_heart",
                                                          "Sprites/Good/good_rosette",
                                                          "Sprites/Good/good_smile"};
// Difficulty badges by level class: none for Normal, then Hard, SuperHard, Nightmare.
inline constexpr std::array<std::string_view, 4> kDifficultyBadge = {
    "", "Sprites/Badge/Hard", "Sprites/Badge/SuperHard", "Sprites/Badge/Nightmare"};

}  // namespace game::style::pictures
