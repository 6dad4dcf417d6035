#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The translation table, read once from the text resource "Strings/strings" (one entry per key,
// a text per language code). A translator edits that file, not the code.
class StringKey {
public:
    static constexpr const char* ResourcePath = "Strings/strings";
    static constexpr std::array<std::string_view, 9> Languages{"en", "in", "pt", "ru", "ko",
                                                               "ja", "de", "hi", "es"};
    // A pseudo-language for testing: English with every letter accented, bracketed and padded
    // by 40%, so an untranslated or cut text stands out. Made on lookup, never stored.
    static constexpr std::string_view PseudoLanguage = "qps";

    // The text of `key` in the current language (English when that language has none), with
    // {0} the currency symbol and {1}, {2} the parameters. An unknown key comes back unchanged.
    static const std::string& GetWord(std::string_view key, std::string_view parameter1 = "",
                                      std::string_view parameter2 = "");

    // Keys in file order, and one key's texts by language; nullptr for an unknown key.
    static const std::vector<std::string>& Keys();
    static const std::map<std::string, std::string, std::less<>>* AllTranslations(std::string_view key);

    // Composite formatting that never throws: {0}, {1} and {2} are replaced; any other brace
    // text is left as it stands.
    static std::string Format(std::string_view text, std::string_view a0, std::string_view a1,
                              std::string_view a2);

    // The pseudo-language form of an English text: "Hint" -> "[Ĥîñţ ··]". Placeholders, colour
    // tags and line breaks are kept as they are and not counted.
    static std::string Pseudo(std::string_view english);

    // Keys asked for that the table does not have, in the order first asked (each is logged
    // once); the screen check reports them.
    static const std::vector<std::string>& UnknownKeys();
    static void ClearUnknownKeys();

    // Reads the table again on next use (tests, a changed resource root).
    static void Reload();
};

}  // namespace game
