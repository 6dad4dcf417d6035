#pragma once
// Small widget recipes the bars share, all taking their look from the style sheet.
#include <string>

#include "engine/ui/Builder.h"
#include "game/style/Style.h"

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
// A shadow of the sheet filling its parent, moved by the shadow's offset (down is positive).
engine::ui::Widget Shadow(const style::Shadow& shadow, float radius, std::string name = "shadow");
// A dialog's card: the shadow, then the face filling the box. Content added as children sits
// over the face; the caller places and sizes the box.
engine::ui::Widget DialogCard(std::string name, engine::Vec2 size, const style::Shadow& shadow,
                              std::string face = "face");
// A label that shrinks to fit its box, never below the sheet's readable minimum.
engine::ui::Widget FitLabel(std::string name, std::string text, float size, engine::Color color,
                            bool bold = true);
// The same with a word of the string table, written again when the language changes.
engine::ui::Widget WordLabel(std::string name, std::string key, float size, engine::Color color,
                             bool bold = true);
// The round close button ("closeBtn") pinned in a card's top right corner.
engine::ui::Widget CloseButton(style::Close kind, std::string name = "closeBtn");

// The game manager of the bar's scene, or null while no level scene is up (a bar shown alone
// must not create one by asking for it).
ArrowGameManager* FindManager(const engine::Component* bar);

}  // namespace game::hud
