/*
 * Turns text keys into finished words in the player's language. The strings file is loaded on
 * first use into a cached table; GetWord looks the key up there, picks a language, fills the
 * placeholders through Format and returns the interned result. A key that cannot be found shows as
 * itself, so a bad file never stops a screen. Reload drops the table, and the next lookup reads
 * the file again.
 */
#include "game/text/StringKey.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/economy/GameData.h"
#include "game/save/StringPool.h"

namespace game {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// `keys` keeps the order of the file, `byKey` serves lookups; both hold the same set of keys.
struct Table {
    std::vector<std::string> keys;
    std::map<std::string, Texts, std::less<>> byKey;
};

// Every failure logs an error and returns an empty table. That table is cached like a good one, so
// the error is not repeated on each lookup.
Table Load() {
    Table table;
    auto text = engine::Resources::LoadText(StringKey::ResourcePath);
    if (!text) {
        const auto refused = engine::Resources::Refusal(StringKey::ResourcePath);
        engine::log::Error(std::string("Strings file ") + StringKey::ResourcePath +
                           (refused ? " is refused: " + *refused : std::string(" is missing")) +
                           "; every text shows as its key");
        return table;
    }
    // The ordered variant keeps the file's key order, which Keys() passes on.
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        engine::log::Error(std::string("Strings file is damaged (") + e.what() +
                           "); every text shows as its key");
        return table;
    }
    if (!doc.is_object()) {
        engine::log::Error("Strings file is not an object of keys; every text shows as its key");
        return table;
    }
    std::vector<std::string> skipped;
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object()) {
            skipped.push_back(key);
            continue;
        }
        Texts texts;
        for (const auto& [lang, value] : entry.items()) {
            // Values that are not strings are ignored; the entry survives as long as its English
            // text is there.
            if (value.is_string()) texts.emplace(lang, value.get<std::string>());
        }
        // English is mandatory because GetWord falls back to it without checking.
        if (!texts.contains("en")) {
            skipped.push_back(key);
            continue;
        }
        if (table.byKey.emplace(key, std::move(texts)).second) table.keys.push_back(key);
    }
    if (!skipped.empty()) {
        std::string list;
        for (const auto& k : skipped) list += (list.empty() ? "" : ", ") + k;
        engine::log::Error("Strings file entries without an English text are skipped: " + list);
    }
    return table;
}

std::vector<std::string>& Unknown() {
    static std::vector<std::string> keys;
    return keys;
}

// One accented look-alike per ASCII letter, A-Z then a-z.
constexpr std::array<std::string_view, 52> kAccents{
    "Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
    "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž", "å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ",
    "ķ", "ļ", "ɱ", "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

// Hands out the slot itself so that Reload can empty it without triggering a load, as T() would.
std::optional<Table>& Slot() {
    static std::optional<Table> table;
    return table;
}

const Table& T() {
    auto& slot = Slot();
    if (!slot) slot = Load();
    return *slot;
}

}  // namespace

// {0} is always the currency sign; parameter1 and parameter2 fill {1} and {2}.
const std::string& StringKey::GetWord(std::string_view key, std::string_view parameter1,
                                      std::string_view parameter2) {
    const Texts* texts = AllTranslations(key);
    if (!texts) {
        // A missing file is reported once already; a key the table lacks is reported once here.
        auto& unknown = Unknown();
        if (!key.empty() && !T().keys.empty() &&
            std::find(unknown.begin(), unknown.end(), key) == unknown.end()) {
            unknown.emplace_back(key);
            engine::log::Warn("Text key \"" + std::string(key) +
                              "\" is not in the strings file; the key shows");
        }
        return StringPool::Intern(key);
    }
    const std::string language = GameData::GetLanguage();
    const std::string& money = GameData::Get().MoneyChar;
    // Accents go on before Format runs, so inserted values keep their plain letters.
    if (language == PseudoLanguage)
        return StringPool::Intern(Format(Pseudo(texts->at("en")), money, parameter1, parameter2));
    auto text = texts->find(language);
    if (text == texts->end()) text = texts->find("en");
    return StringPool::Intern(Format(text->second, money, parameter1, parameter2));
}

// Makes a test text from the English one: accented letters show what went through the table, and
// brackets and padding reveal clipping. "Win {1}" has 3 letters, so the padding is (6 + 4) / 5 = 2
// dots and the result is "[Ŵîñ {1} ··]".
std::string StringKey::Pseudo(std::string_view english) {
    std::string out = "[";
    int letters = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        // Placeholders and colour tags pass untouched.
        if (c == '{' && i + 2 < english.size() && english[i + 2] == '}' && english[i + 1] >= '0' &&
            english[i + 1] <= '2') {
            out.append(english.substr(i, 3));
            i += 2;
            continue;
        }
        if (c == '<') {
            const std::string_view rest = english.substr(i);
            if (rest.starts_with("<color=") || rest.starts_with("</color>")) {
                const size_t end = english.find('>', i);
                // A tag that is never closed falls through and is treated as ordinary text.
                if (end != std::string_view::npos) {
                    out.append(english.substr(i, end - i + 1));
                    i = end;
                    continue;
                }
            }
        }
        if (c >= 'A' && c <= 'Z') {
            out += kAccents[static_cast<size_t>(c - 'A')];
            ++letters;
        } else if (c >= 'a' && c <= 'z') {
            // Lower-case look-alikes start at index 26.
            out += kAccents[static_cast<size_t>(26 + c - 'a')];
            ++letters;
        } else {
            out += c;
        }
    }
    // ceil(0.4 x letters) without floating point.
    const int pad = (letters * 2 + 4) / 5;
    // Text without letters gets no padding: "{1}" becomes "[{1}]".
    if (pad > 0) out += ' ';
    for (int i = 0; i < pad; ++i) out += "\u00B7";
    out += ']';
    return out;
}

const std::vector<std::string>& StringKey::UnknownKeys() {
    return Unknown();
}

// After this, an unknown key is warned about once more.
void StringKey::ClearUnknownKeys() {
    Unknown().clear();
}

const std::vector<std::string>& StringKey::Keys() {
    return T().keys;
}

// The pointer leads into the cached table and dangles after Reload; null means the key is absent.
const std::map<std::string, std::string, std::less<>>* StringKey::AllTranslations(std::string_view key) {
    const auto& byKey = T().byKey;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : &it->second;
}

// Works in a single pass, so a "{2}" inside an inserted value stays literal. Anything other than
// {0} to {2}, such as "{3}", is copied unchanged.
std::string StringKey::Format(std::string_view text, std::string_view a0, std::string_view a1,
                              std::string_view a2) {
    std::string out;
    out.reserve(text.size() + a0.size() + a1.size() + a2.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '2') {
            char n = text[i + 1];
            out += n == '0' ? a0 : n == '1' ? a1 : a2;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Also invalidates the reference from Keys(). The list of unknown keys is kept.
void StringKey::Reload() {
    Slot().reset();
}

}  // namespace game
