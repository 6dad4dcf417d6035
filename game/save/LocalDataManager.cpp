/*
 * Maps typed values and lists onto the float, int and string entries of PrefsStore. Scalars are
 * passed through or converted to one of those kinds, and the readers return the caller's default
 * when an entry is absent. Lists travel as JSON array text: SetList serialises, writes and
 * flushes, while GetList parses and checks each element against the element type. List failures
 * end in the log rather than with the caller, who gets an empty list from a failed read.
 */
#include "game/save/LocalDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "game/log/LogTool.h"
#include "game/save/PrefsStore.h"

namespace game {

namespace {

using nlohmann::json;

// The result is a view into s, so the text behind it must outlive it. Text of whitespace only
// gives an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    // Digits with an optional leading minus sign, nothing else.
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    // from_chars skips no whitespace and takes no plus sign. The end check turns away "12a", and a
    // number beyond 64 bits such as 9223372036854775808 fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The JSON library converts silently (1.5 to 1, true to 1, wrapped big numbers): each element is
// checked against the element type instead.
template <class T>
std::optional<T> Element(const json& e) {
    if constexpr (std::is_same_v<T, bool>) {
        if (e.is_boolean()) return e.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (e.is_string()) return e.get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (e.is_number()) {
            double d = e.get<double>();
            // Tested before the cast, as 1e39 is a valid double but does not fit a float. Whole
            // numbers are accepted here too.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
                return static_cast<float>(d);
        }
    } else {
        // The parser stores negative whole numbers as signed and the others as unsigned, so each
        // kind needs its own range check. For int32_t, 3000000000 takes the unsigned branch and is
        // refused for exceeding 2147483647. 1.0 is stored as a floating number and matches neither
        // branch.
        if (e.is_number_integer() && !e.is_number_unsigned()) {
            int64_t v = e.get<int64_t>();
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
                return static_cast<T>(v);
        } else if (e.is_number_unsigned()) {
            uint64_t v = e.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        }
    }
    return std::nullopt;
}

template <class T>
const char* ElementName() {
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    if constexpr (std::is_same_v<T, float>) return "a 32-bit float";
    if constexpr (std::is_same_v<T, int32_t>) return "a 32-bit integer";
    if constexpr (std::is_same_v<T, int64_t>) return "a 64-bit integer";
}

// Thrown when the JSON itself is valid but an element has the wrong type; GetList logs it like a
// parse error.
struct ListError {
    std::string message;
};

template <class T>
std::vector<T> ParseList(const std::string& text) {
    json doc = json::parse(text);  // throws json::parse_error
    std::vector<T> out;
    if (!doc.is_array()) return out;
    out.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        auto v = Element<T>(doc[i]);
        // One bad element rejects the whole list: "[1, 2.5]" read as int32_t fails with "element 1
        // is not a 32-bit integer", and the 1 is not kept.
        if (!v) throw ListError{"element " + std::to_string(i) + " is not " + ElementName<T>()};
        out.push_back(std::move(*v));
    }
    return out;
}

// Shortest text that reads back as the same float, so 0.1f is saved as 0.1.
json FloatJson(float f) {
    const std::string text = engine::ShortestText(f);
    // Going through the text matters: widening 0.1f straight to double would be saved as
    // 0.10000000149011612.
    double d = 0;
    engine::ParseDouble(text.data(), text.data() + text.size(), d);
    return json(d);
}

// Returns nothing and fills error on failure, so SetList can leave the stored text untouched.
template <class T>
std::optional<std::string> Serialise(const std::vector<T>& list, std::string& error) {
    json arr = json::array();
    for (const auto& item : list) {
        if constexpr (std::is_same_v<T, float>) {
            // JSON has no NaN or infinity. The library would write null, which Element refuses on
            // loading, and the whole list would be lost.
            if (!std::isfinite(item)) {
                error = "a list element is not a finite number";
                return std::nullopt;
            }
            arr.push_back(FloatJson(item));
        } else if constexpr (std::is_same_v<T, bool>) {
            // Elements of vector<bool> may be proxy objects; the cast hands the library a plain
            // bool.
            arr.push_back(static_cast<bool>(item));
        } else {
            arr.push_back(item);
        }
    }
    try {
        // dump throws when a string is not valid UTF-8.
        return arr.dump();
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace

void LocalDataManager::SetValue(std::string_view key, float value) {
    PrefsStore::SetFloat(key, value);
}
void LocalDataManager::SetValue(std::string_view key, int32_t value) {
    PrefsStore::SetInt(key, value);
}
void LocalDataManager::SetValue(std::string_view key, const std::string& value) {
    PrefsStore::SetString(key, value);
}
void LocalDataManager::SetValue(std::string_view key, std::string_view value) {
    PrefsStore::SetString(key, value);
}
// Without this overload a string literal would pick the bool one, because pointer to bool is a
// standard conversion and ranks above building a string. A null pointer writes nothing and leaves
// the old entry.
void LocalDataManager::SetValue(std::string_view key, const char* value) {
    if (value) PrefsStore::SetString(key, value);
}
void LocalDataManager::SetValue(std::string_view key, bool value) {
    PrefsStore::SetInt(key, value ? 1 : 0);
}
// Stored as decimal text, since a 64-bit value may not fit the int entry; ReadInt64 parses it
// back.
void LocalDataManager::SetValue(std::string_view key, int64_t value) {
    PrefsStore::SetString(key, std::to_string(value));
}

bool LocalDataManager::HasKey(std::string_view key) {
    return PrefsStore::HasKey(key);
}

float LocalDataManager::ReadFloat(std::string_view key, float defaultValue) {
    return PrefsStore::GetFloat(key).value_or(defaultValue);
}
int32_t LocalDataManager::ReadInt(std::string_view key, int32_t defaultValue) {
    return PrefsStore::GetInt(key).value_or(defaultValue);
}
std::string LocalDataManager::ReadString(std::string_view key, const std::string& defaultValue) {
    auto v = PrefsStore::GetString(key);
    return v ? std::move(*v) : defaultValue;
}
int64_t LocalDataManager::ReadInt64(std::string_view key, int64_t defaultValue) {
    auto text = PrefsStore::GetString(key);
    if (!text) return defaultValue;
    // Text that is not a complete 64-bit number gives the default, just like a missing entry.
    return ParseInt64(*text).value_or(defaultValue);
}

void LocalDataManager::LogUnsupported(std::string_view typeName) {
    LogTool::LogError("Unsupported type: " + std::string(typeName));
}

// defaultJson stands in only for a missing entry. Stored text that fails to parse gives an empty
// list, not the default.
template <class T>
std::vector<T> LocalDataManager::GetList(std::string_view key, std::string_view defaultJson) {
    auto stored = PrefsStore::GetString(key);
    std::string text = stored ? std::move(*stored) : std::string(defaultJson);
    auto trimmed = Trim(text);
    // Blank text or text that does not start an array counts as an empty list and is not logged.
    if (trimmed.empty() || trimmed.front() != '[') return {};
    std::string error;
    try {
        return ParseList<T>(text);
    } catch (const json::exception& e) {
        error = e.what();
    } catch (const ListError& e) {
        error = e.message;
    }
    engine::log::Error("解析列表失败 Key: " + std::string(key) + ", Content: " + text + ", Error: " + error);
    return {};
}

template <class T>
void LocalDataManager::SetList(std::string_view key, const std::vector<T>& list) {
    std::string error;
    auto text = Serialise(list, error);
    // Each step runs only if the one before succeeded, so error names the first failure. The
    // scalar setters above do not flush; this does.
    if (text && !PrefsStore::SetString(key, *text)) error = "the preferences store did not take the write";
    if (text && error.empty() && !PrefsStore::Flush()) error = "the preferences store could not flush";
    if (!error.empty()) engine::log::Error("保存列表失败 Key: " + std::string(key) + ", Error: " + error);
}

// The template bodies live in this .cpp, so other files can link only against the types
// instantiated here.
#define CLEARWAY_LIST_TYPE(T)                                                                 \
    template std::vector<T> LocalDataManager::GetList<T>(std::string_view, std::string_view); \
    template void LocalDataManager::SetList<T>(std::string_view, const std::vector<T>&);
CLEARWAY_LIST_TYPE(int32_t)
CLEARWAY_LIST_TYPE(int64_t)
CLEARWAY_LIST_TYPE(float)
CLEARWAY_LIST_TYPE(bool)
CLEARWAY_LIST_TYPE(std::string)
#undef CLEARWAY_LIST_TYPE

}  // namespace game
