#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/log/DemangledName.h"

namespace game {

// How each kind of saved value is encoded in the preferences store: booleans as integers 1/0,
// 64-bit integers as decimal text, lists as compact JSON arrays. Holds no state of its own.
class LocalDataManager {
public:
    // One overload per supported type, chosen at compile time: a double, a short or an unsigned
    // value does not compile instead of being dropped without a word.
    static void SetValue(std::string_view key, float value);
    static void SetValue(std::string_view key, int32_t value);
    static void SetValue(std::string_view key, const std::string& value);
    static void SetValue(std::string_view key, std::string_view value);
    static void SetValue(std::string_view key, const char* value);  // nullptr writes nothing
    static void SetValue(std::string_view key, bool value);
    static void SetValue(std::string_view key, int64_t value);
    template <class T>
    static void SetValue(std::string_view key, T value) = delete;

    template <class T>
    static T GetValue(std::string_view key, T defaultValue);

    static bool HasKey(std::string_view key);

    // Element types: int32_t, int64_t, float, bool, std::string.
    template <class T>
    static std::vector<T> GetList(std::string_view key, std::string_view defaultJson);
    // Writes the list and flushes the store to disk.
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list);

private:
    static float ReadFloat(std::string_view key, float defaultValue);
    static int32_t ReadInt(std::string_view key, int32_t defaultValue);
    static std::string ReadString(std::string_view key, const std::string& defaultValue);
    static int64_t ReadInt64(std::string_view key, int64_t defaultValue);
    static void LogUnsupported(std::string_view typeName);
};

template <class T>
T LocalDataManager::GetValue(std::string_view key, T defaultValue) {
    if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(key, defaultValue);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return ReadInt(key, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(key, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadInt(key, defaultValue ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return ReadInt64(key, defaultValue);
    } else {
        LogUnsupported(FullTypeName<T>());
        return defaultValue;
    }
}

}  // namespace game
