#pragma once
#include <string>
#include <vector>

namespace game {

// Sits on a scene text: fills it once with the key's word when it starts.
struct LanguageKey {
    std::string key;
    std::string* text = nullptr;  // the text component on the same object
    void Start();
};

// Development aid of a test scene: sets the player's country so the texts below it can be
// checked in each language.
struct LanguageKeyTest {
    enum class Country { EN = 0, BR = 1, ID = 2, RU = 3, KR = 4, JP = 5, DE = 6, IN = 7 };
    Country keyType = Country::EN;

    // `below`: the LanguageKey components under this object, inactive ones included.
    std::vector<LanguageKey*> DoSomething(const std::vector<LanguageKey*>& below) const;
    static const char* CountryCode(Country c);
};

}  // namespace game
