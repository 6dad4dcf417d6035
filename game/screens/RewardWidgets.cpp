/*
 * Builds the buttons of the reward screens from the style sheet, so that a change of variant there
 * reaches the screens using them.
 */
#include "game/screens/RewardWidgets.h"

#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"

namespace game::reward {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

Widget PillButton(std::string name, style::Button variant, std::string key, engine::Vec2 size,
                  std::string icon) {
    const auto& b = style::Style::Sheet().Of(variant);
    // Without an icon the label keeps 32 on both sides; with one it starts at 110, clear of the
    // glyph that begins at 44.
    const float inset = icon.empty() ? 32.0f : 110.0f;
    // A radius of half the height makes the ends round: 60 for a button 120 high.
    Widget button = Box(std::move(name)).Size(size).RoundRect(b.Fill, size.y / 2).Button();
    if (!icon.empty())
        button.Children(
            hud::IconGlyph("icon", std::move(icon), b.Label, size.y * 0.5f).Pin(anchor::Left).At({44, 0}));
    button.Children(hud::WordLabel("label", std::move(key), b.FontSize, b.Label, true)
                        .Stretch({inset, 0}, {-32, 0})
                        .NoRaycast());
    return button;
}

Widget CloseButton(std::string name) {
    return hud::CloseButton(style::Close::Reward, std::move(name));
}

}  // namespace game::reward
