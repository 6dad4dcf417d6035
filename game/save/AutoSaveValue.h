#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/FloatText.h"
#include "game/save/LocalDataManager.h"
#include "game/save/Multicast.h"

namespace game {

// One saved scalar: the value lives in memory and every change is written through at once.
// Order of a change: memory, then the store, then the callback.
template <class T>
class AutoSaveValue {
public:
    AutoSaveValue(T defaultValue, std::string propertyName)
        : _value(LocalDataManager::GetValue<T>(propertyName, std::move(defaultValue))),
          _key(std::move(propertyName)) {}

    AutoSaveValue(const AutoSaveValue&) = delete;
    AutoSaveValue& operator=(const AutoSaveValue&) = delete;

    const T& Value() const { return _value; }
    void Value(const T& value) {
        if (value == _value) return;
        _value = value;
        LocalDataManager::SetValue(_key, _value);
        T copy = _value;  // a handler may change the wrapper again
        onValueChanged(copy);
    }
    AutoSaveValue& operator=(const T& value) {
        Value(value);
        return *this;
    }
    operator const T&() const { return _value; }

    // Takes in what something else wrote under the same key; no callback.
    void Reload() { _value = LocalDataManager::GetValue<T>(_key, _value); }

    const std::string& Key() const { return _key; }

    std::string ToString() const {
        if constexpr (std::is_same_v<T, bool>) {
            return _value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return _value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return engine::ShortestText(_value);
        } else {
            return std::to_string(_value);
        }
    }

    Multicast<const T&> onValueChanged;

private:
    T _value;
    std::string _key;
};

}  // namespace game
