#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/AdSource.h"

namespace game {

// The names of the pictures an atlas holds, and the sprite folder they are drawn from
// ("Sprites/Money" + "/us").
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::vector<std::string> names) : _names(std::move(names)) {}
    SpriteAtlas(std::string folder, std::vector<std::string> names)
        : _folder(std::move(folder)), _names(std::move(names)) {}
    bool Has(std::string_view name) const;
    const std::vector<std::string>& Names() const { return _names; }
    // The sprite resource path of a picture, for an image to show.
    std::string Path(std::string_view name) const;

private:
    std::string _folder;
    std::vector<std::string> _names;
};

// Picks the currency and prop pictures for the player's country, by name.
class SpriteManager {
public:
    static SpriteManager& Instance();
    // Holds the pictures shipped under assets/Sprites: money and pay icons for us, id, br, jp, kr,
    // ru, de and in, and one picture per prop placement.
    SpriteManager();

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
