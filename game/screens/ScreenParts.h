#pragma once
// Pieces the pop-ups of the home screen share: a dialog card with a title and a close button.
#include <string>

#include "engine/ui/Builder.h"

namespace game::parts {

// A round close button ("closeBtn") for the top right corner of a card.
engine::ui::Widget CloseButton();
// A dialog card of the given size with a localised title at its top; add the content as children.
engine::ui::Widget Dialog(engine::Vec2 size, std::string titleKey);
// A primary button with a localised label.
engine::ui::Widget PrimaryButton(std::string name, std::string key, engine::Vec2 size);

}  // namespace game::parts
