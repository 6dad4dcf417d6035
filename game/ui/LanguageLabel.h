#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Builder.h"
#include "game/economy/GameData.h"

namespace game {

// Sits on a static label: fills its text with the localised word of `key` when it starts and
// again whenever the language is set, so a label built before the profile arrived follows it.
class LanguageLabel : public engine::Component {
public:
    std::string key;

    // Writes the word of `key` into the text now (nothing for an empty key).
    void Fill();

protected:
    // Filled as it is shown, so the first frame of a screen opened later already has the word.
    void OnEnable() override;
    void Start() override;

private:
    LanguageSubscription _language;
};

// A label that shows the word of `key` now and follows the language from then on.
inline engine::ui::Widget& Localised(engine::ui::Widget& label, std::string key) {
    return label.With<LanguageLabel>([key = std::move(key)](LanguageLabel& l) { l.key = key; });
}

}  // namespace game
