/*
 * Composes the shared widgets out of smaller ones: CloseButton wraps IconButton, which holds an
 * IconGlyph, while WordLabel extends FitLabel and DialogCard starts with Shadow. Each call returns
 * a new widget description that the caller can go on placing and filling. FindManager stands apart
 * and looks up the game manager without creating one.
 */
#include "game/ui/HudWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "game/play/ArrowGameManager.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/LanguageLabel.h"

namespace game::hud {

using engine::ui::Box;
using engine::ui::Widget;

Widget IconGlyph(std::string name, std::string icon, engine::Color tint, float size) {
    return Box(std::move(name))
        .Size({size, size})
        .Graphic<engine::ui::Icon>([icon, tint, size](engine::ui::Icon& i) {
            i.Name = icon;
            i.color = tint;
            i.Size = size;
        });
}

// The sheet counts a shadow's offset downwards while positions count upwards, so y changes sign:
// an offset of (0, 8) is placed at (0, -8).
Widget CardShadow(engine::Vec2 size, float radius) {
    const auto& shadow = style::Style::Sheet().CardShadow;
    return Box("shadow")
        .Size(size)
        .At({shadow.Offset.x, -shadow.Offset.y})
        .Shadow(shadow.color, radius, shadow.Blur);
}

// Moving both corners by the same offset shifts the shadow and keeps it the parent's size.
Widget Shadow(const style::Shadow& shadow, float radius, std::string name) {
    const engine::Vec2 offset{shadow.Offset.x, -shadow.Offset.y};
    return Box(std::move(name)).Stretch(offset, offset).Shadow(shadow.color, radius, shadow.Blur);
}

// Shadow and face share the sheet's radius so their corners match, and the shadow comes first to
// lie beneath the face.
Widget DialogCard(std::string name, engine::Vec2 size, const style::Shadow& shadow, std::string face) {
    const auto& dialog = style::Style::Sheet().Of(style::Panel::Dialog);
    return Box(std::move(name))
        .Size(size)
        .Children(Shadow(shadow, dialog.Radius),
                  Box(std::move(face)).Stretch().RoundRect(dialog.Fill, dialog.Radius));
}

Widget FitLabel(std::string name, std::string text, float size, engine::Color color, bool bold) {
    return Box(std::move(name)).Label(std::move(text), size, color).Bold(bold).Fit(style::FontSizes::Minimum);
}

// The word is looked up at once for the first text, and the key is kept in a LanguageLabel for
// later changes. A key missing from the table shows as itself.
Widget WordLabel(std::string name, std::string key, float size, engine::Color color, bool bold) {
    return FitLabel(std::move(name), StringKey::GetWord(key), size, color, bold)
        .With<LanguageLabel>([key](LanguageLabel& l) { l.key = key; });
}

// Pinned to the top right corner, so the negative inset moves it left and down, into the card.
Widget CloseButton(style::Close kind, std::string name) {
    const auto& look = style::Style::Sheet().Of(kind);
    return IconButton(std::move(name), "close", look.Tint, look.Size)
        .Pin(engine::ui::anchor::TopRight)
        .At({-look.Inset, -look.Inset});
}

// A radius of half the size turns the square into a circle: size 112 gives radius 56 and a glyph
// of about 63.
Widget IconButton(std::string name, std::string icon, engine::Color tint, float size) {
    const auto& st = style::Style::Sheet();
    // clang-format off
    return Box(std::move(name)).Size({size, size}).RoundRect(st.Colors.SurfaceAlt, size / 2).Button().Children(
        IconGlyph("icon", std::move(icon), tint, size * 0.56f).Pin(engine::ui::anchor::Center).At({0, 0}));
    // clang-format on
}

// HasInstance is asked first because Instance() could create a manager. Without one, Instance() is
// called only if the bar's scene holds a manager object.
ArrowGameManager* FindManager(const engine::Component* bar) {
    if (ArrowGameManager::HasInstance()) return ArrowGameManager::Instance();
    engine::Scene* scene = bar->OwnerScene();
    return scene && scene->FindObjectOfType<ArrowGameManager>() ? ArrowGameManager::Instance() : nullptr;
}

}  // namespace game::hud
