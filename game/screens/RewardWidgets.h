#pragma once
// Widget recipes the level-end screens share, all taking their look from the style sheet.
#include <string>

#include "engine/ui/Builder.h"
#include "game/style/Style.h"

namespace game::reward {

// A capsule button of a style variant with a localised label (key) and an optional leading icon.
engine::ui::Widget PillButton(std::string name, style::Button variant, std::string key, engine::Vec2 size,
                              std::string icon = "");
// A round close button (icon "close").
engine::ui::Widget CloseButton(std::string name);

}  // namespace game::reward
