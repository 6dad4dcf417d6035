#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/AdSource.h"

namespace game {

// The names of the pictures an atlas holds (the pictures come with the scene).
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::vector<std::string> names) : _names(std::move(names)) {}
    bool Has(std::string_view name) const;

private:
    std::vector<std::string> _names;
};

// Picks the currency and prop pictures for the player's country, by name.
class SpriteManager {
public:
    static SpriteManager& Instance();

    SpriteAtlas moneyAtlas;
    SpriteAtlas payIconAtlas;
    SpriteAtlas propIconAtlas;

    // The country's picture ("big_" + code when big), else the US one with a warning.
    std::string MoneyImage(bool isBig) const;
    std::string GetPayIconImage() const;
    // Nothing when the atlas has no picture for the placement.
    std::optional<std::string> GetPropIconImage(AdSource adSource) const;
};

// Sits on a currency picture in a screen; shows the country's money picture once started.
struct MoneyIcon {
    bool isAll = false;
    std::string picture;
    void Start() { picture = SpriteManager::Instance().MoneyImage(isAll); }
};

}  // namespace game
