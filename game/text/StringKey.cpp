#include "game/text/StringKey.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/economy/GameData.h"
#include "game/save/StringPool.h"

namespace game {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

struct Table {
    std::vector<std::string> keys;
    std::map<std::string, Texts, std::less<>> byKey;
};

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
            if (value.is_string()) texts.emplace(lang, value.get<std::string>());
        }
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

const std::string& StringKey::GetWord(std::string_view key, std::string_view parameter1,
                                      std::string_view parameter2) {
    const Texts* texts = AllTranslations(key);
    if (!texts) return StringPool::Intern(key);
    auto text = texts->find(GameData::GetLanguage());
    if (text == texts->end()) text = texts->find("en");
    return StringPool::Intern(Format(text->second, GameData::Get().MoneyChar, parameter1, parameter2));
}

const std::vector<std::string>& StringKey::Keys() {
    return T().keys;
}

const std::map<std::string, std::string, std::less<>>* StringKey::AllTranslations(std::string_view key) {
    const auto& byKey = T().byKey;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : &it->second;
}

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

void StringKey::Reload() {
    Slot().reset();
}

}  // namespace game
