/*
 * Writes the word of `key` into the Text beside it when enabled, when started and on each language
 * notification.
 */
#include "game/ui/LanguageLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/text/StringKey.h"

namespace game {

void LanguageLabel::Fill() {
    if (key.empty()) return;
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = StringKey::GetWord(key);
}

void LanguageLabel::OnEnable() {
    Fill();
}

void LanguageLabel::Start() {
    Fill();
    // The callback holds a handle, so it does nothing once the label is gone.
    engine::Handle<LanguageLabel> self(this);
    _language.Set([self] {
        if (LanguageLabel* l = self.Get()) l->Fill();
    });
}

}  // namespace game
