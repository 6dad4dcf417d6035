#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Sits on a static label: fills its text with the localised word of `key` when it starts, so
// the label follows the game's language.
class LanguageLabel : public engine::Component {
public:
    std::string key;

protected:
    void Start() override;
};

}  // namespace game
