/*
 * Puts words from the string table into scene texts, and lets a test scene switch the country.
 */
#include "game/text/LanguageKey.h"

#include "game/economy/GameData.h"
#include "game/text/StringKey.h"

namespace game {

// Without a key or target, the text keeps what it had.
void LanguageKey::Start() {
    if (key.empty() || !text) return;
    *text = StringKey::GetWord(key, "", "");
}

const char* LanguageKeyTest::CountryCode(Country c) {
    switch (c) {
        case Country::BR:
            return "br";
        case Country::ID:
            return "id";
        case Country::RU:
            return "ru";
        case Country::KR:
            return "kr";
        case Country::JP:
            return "jp";
        case Country::DE:
            return "de";
        case Country::IN:
            return "in";
        // EN shares the "us" fallback with out-of-range values.
        case Country::EN:
            break;
    }
    return "us";
}

// Sets only the country; the components come back without Start being run.
std::vector<LanguageKey*> LanguageKeyTest::DoSomething(const std::vector<LanguageKey*>& below) const {
    GameData::SetCountry(CountryCode(keyType));
    return below;
}

}  // namespace game
