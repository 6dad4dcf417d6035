#include "game/ui/HudWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "game/play/ArrowGameManager.h"
#include "game/style/Style.h"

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

Widget CardShadow(engine::Vec2 size, float radius) {
    const auto& st = style::Style::Sheet();
    return Box("shadow")
        .Size(size)
        .At({st.CardShadow.Offset.x, -st.CardShadow.Offset.y})
        .Graphic<engine::ui::Image>([&st, radius](engine::ui::Image& i) {
            i.Shape = engine::render::ShapeKind::RoundedRect;
            i.CornerRadius = radius;
            i.color = st.CardShadow.color;
            i.Blur = st.CardShadow.Blur;
            i.RaycastTarget = false;
        });
}

Widget IconButton(std::string name, std::string icon, engine::Color tint, float size) {
    const auto& st = style::Style::Sheet();
    // clang-format off
    return Box(std::move(name)).Size({size, size}).RoundRect(st.Colors.SurfaceAlt, size / 2).Button().Children(
        IconGlyph("icon", std::move(icon), tint, size * 0.56f).Pin(engine::ui::anchor::Center).At({0, 0}));
    // clang-format on
}

ArrowGameManager* FindManager(const engine::Component* bar) {
    if (ArrowGameManager::HasInstance()) return ArrowGameManager::Instance();
    engine::Scene* scene = bar->OwnerScene();
    return scene && scene->FindObjectOfType<ArrowGameManager>() ? ArrowGameManager::Instance() : nullptr;
}

}  // namespace game::hud
