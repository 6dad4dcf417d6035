#include "game/ui/LanguageLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/text/StringKey.h"

namespace game {

void LanguageLabel::Start() {
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = StringKey::GetWord(key);
}

}  // namespace game
