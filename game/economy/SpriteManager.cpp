/*
 * Builds three fixed lists of picture names and picks from them by the player's country or by a
 * prop placement. The country is asked from GameData on each call, so a change of country shows in
 * the next answer. Money and pay icons fall back to the US picture with a warning, while a
 * placement without a picture gives an empty result.
 */
#include "game/economy/SpriteManager.h"

#include <algorithm>

#include "game/economy/GameData.h"
#include "game/log/LogTool.h"

namespace game {

// The match is exact, case included: "US" is not found where "us" is listed.
bool SpriteAtlas::Has(std::string_view name) const {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

std::string SpriteAtlas::Path(std::string_view name) const {
    return _folder.empty() ? std::string(name) : _folder + "/" + std::string(name);
}

SpriteManager::SpriteManager() {
    std::vector<std::string> money, pay;
    for (const char* code : {"us", "id", "br", "jp", "kr", "ru", "de", "in"}) {
        // "br" adds "br" and "big_br" to the money names but only "br" to the pay names.
        money.push_back(code);
        money.push_back(std::string("big_") + code);
        pay.push_back(code);
    }
    moneyAtlas = SpriteAtlas("Sprites/Money", std::move(money));
    payIconAtlas = SpriteAtlas("Sprites/PayIcon", std::move(pay));
    propIconAtlas = SpriteAtlas("Sprites/Prop", {"HintProp", "EraserProp", "HelperLineProp"});
}

SpriteManager& SpriteManager::Instance() {
    static SpriteManager instance;
    return instance;
}

std::string SpriteManager::MoneyImage(bool isBig) const {
    std::string name = (isBig ? "big_" : "") + GameData::GetCountry();
    if (moneyAtlas.Has(name)) return name;
    LogTool::LogWarning("没有找到" + name + "的图片,默认使用美元");
    return isBig ? "big_us" : "us";
}

std::string SpriteManager::GetPayIconImage() const {
    std::string code = GameData::GetCountry();
    if (payIconAtlas.Has(code)) return code;
    LogTool::LogWarning("没有找到" + code + "的限时任务图片,默认使用美元");
    return "us";
}

std::optional<std::string> SpriteManager::GetPropIconImage(AdSource adSource) const {
    std::string name(AdSourceName(adSource));
    if (!propIconAtlas.Has(name)) return std::nullopt;
    return name;
}

}  // namespace game
