/*
 * Assembles pop-up pieces from the shared widgets and the style sheet, and returns them unbuilt,
 * so that the caller can still add children, click handlers and bindings.
 */
#include "game/screens/ScreenParts.h"

#include "game/screens/SettingPage.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"

namespace game::parts {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

engine::ui::Widget CloseButton() {
    return hud::CloseButton(style::Close::Dialog);
}

// The title is 300 narrower than the card, which leaves 150 free on each side for the corner
// button: a card 980 wide gets a title 680 wide.
engine::ui::Widget Dialog(engine::Vec2 size, std::string titleKey) {
    const auto& st = style::Style::Sheet();
    const auto& dialog = st.Of(style::Panel::Dialog);
    // clang-format off
    return hud::DialogCard("panel", size, st.CardShadow, "card").Pin(anchor::Center).Children(
        hud::WordLabel("title", std::move(titleKey), st.Fonts.Title, dialog.Text).Pin(anchor::Top).At({0, -40}).Size({size.x - 300, 110}));
    // clang-format on
}

engine::ui::Widget PrimaryButton(std::string name, std::string key, engine::Vec2 size) {
    const auto& st = style::Style::Sheet();
    const auto& b = st.Of(style::Button::Primary);
    // clang-format off
    return Box(std::move(name)).Size(size).RoundRect(b.Fill, size.y / 2).Button().Children(
        hud::WordLabel("label", std::move(key), b.FontSize, b.Label).Stretch({30, 0}, {-30, 0}));
    // clang-format on
}

}  // namespace game::parts
