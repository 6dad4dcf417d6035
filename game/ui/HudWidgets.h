#pragma once
// Small widget recipes the bars share, all taking their look from the style sheet.
#include <string>

#include "engine/ui/Builder.h"

namespace engine {
class Component;
}

namespace game {
class ArrowGameManager;
}

namespace game::hud {

// A round icon button on a white card.
engine::ui::Widget IconButton(std::string name, std::string icon, engine::Color tint, float size = 112);
// An icon glyph filling its box.
engine::ui::Widget IconGlyph(std::string name, std::string icon, engine::Color tint, float size);
// A soft shadow under a rounded card of the given size.
engine::ui::Widget CardShadow(engine::Vec2 size, float radius);

// The game manager of the bar's scene, or null while no level scene is up (a bar shown alone
// must not create one by asking for it).
ArrowGameManager* FindManager(const engine::Component* bar);

}  // namespace game::hud
