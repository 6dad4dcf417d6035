/*
 * Keeps a list in memory and mirrors it as a whole to the preferences store under one key. The
 * constructor loads it through LocalDataManager, and the changing methods edit the vector and then
 * go through Changed, which writes first and calls onValueChanged afterwards. Edits through the
 * mutable Value() bypass that path, so they are neither stored nor announced until Save or a later
 * change.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/save/LocalDataManager.h"
#include "game/save/Multicast.h"

namespace game {

// Covers the same five element types that LocalDataManager.cpp instantiates its list functions
// for; a new type has to be added in both places.
template <class T>
const char* ShortTypeName() {
    if constexpr (std::is_same_v<T, int32_t>) return "Int32";
    if constexpr (std::is_same_v<T, int64_t>) return "Int64";
    if constexpr (std::is_same_v<T, float>) return "Single";
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    if constexpr (std::is_same_v<T, std::string>) return "String";
}

// One saved list. Every changing operation saves the whole list (and flushes the store), then
// calls back. Changes made on Value() directly are saved by Save() or the next change.
template <class T>
class AutoSaveList {
public:
    // The default is used only when the loaded list is empty, and only here.
    AutoSaveList(std::optional<std::vector<T>> defaultList, std::string propertyName)
        : _value(LocalDataManager::GetList<T>(propertyName, "[]")), _key(std::move(propertyName)) {
        // The default stays in memory only and is not written until the first change or Save. A
        // list saved as empty also gets the default on the next construction.
        if (_value.empty() && defaultList) _value = *defaultList;
    }
    explicit AutoSaveList(std::string propertyName) : AutoSaveList(std::nullopt, std::move(propertyName)) {}

    AutoSaveList(const AutoSaveList&) = delete;
    AutoSaveList& operator=(const AutoSaveList&) = delete;

    std::vector<T>& Value() { return _value; }
    const std::vector<T>& Value() const { return _value; }
    // No equality test: every write saves.
    void Value(std::vector<T> list) {
        _value = std::move(list);
        Changed();
    }
    operator const std::vector<T>&() const { return _value; }

    void Save() const { LocalDataManager::SetList(_key, _value); }
    // Drops unsaved edits made through Value(), does not bring the default back and makes no
    // callback.
    void Reload() { _value = LocalDataManager::GetList<T>(_key, "[]"); }

    // Compares with ==, so a NaN in a float list is never found.
    bool Contains(const T& item) const {
        return std::find(_value.begin(), _value.end(), item) != _value.end();
    }
    int IndexOf(const T& item) const {
        auto it = std::find(_value.begin(), _value.end(), item);
        return it == _value.end() ? -1 : static_cast<int>(it - _value.begin());
    }
    int Count() const { return static_cast<int>(_value.size()); }
    template <class Pred>
    std::optional<T> Find(Pred match) const {
        auto it = std::find_if(_value.begin(), _value.end(), match);
        if (it == _value.end()) return std::nullopt;
        return *it;
    }
    template <class Pred>
    int FindIndex(Pred match) const {
        auto it = std::find_if(_value.begin(), _value.end(), match);
        return it == _value.end() ? -1 : static_cast<int>(it - _value.begin());
    }
    // Bounds are checked before anything is saved (std::out_of_range).
    T operator[](int index) const { return _value.at(Index(index)); }
    // Const iterators, for the same reason: a range loop cannot alter elements unsaved.
    auto begin() const { return _value.cbegin(); }
    auto end() const { return _value.cend(); }

    void Add(T item) {
        _value.push_back(std::move(item));
        Changed();
    }
    // Saves once for the whole range, even an empty one. The range must not come from this list,
    // because vector::insert does not allow iterators into itself.
    template <class Range>
    void AddRange(const Range& items) {
        _value.insert(_value.end(), std::begin(items), std::end(items));
        Changed();
    }
    void RemoveAt(int index) {
        // erase does no bounds check of its own, so the index is checked first: -1 becomes
        // 4294967295 with a 32-bit int and throws, leaving the list unsaved and unchanged.
        _value.erase(_value.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
        Changed();
    }
    void Clear() {
        _value.clear();
        Changed();
    }
    void Set(int index, T item) {
        _value.at(Index(index)) = std::move(item);
        Changed();
    }
    // Removes the first match only. Without a match nothing is saved or called back.
    bool Remove(const T& item) {
        auto it = std::find(_value.begin(), _value.end(), item);
        if (it == _value.end()) return false;
        _value.erase(it);
        Changed();
        return true;
    }

    const std::string& Key() const { return _key; }
    std::string ToString() const {
        return std::string("AutoSaveList<") + ShortTypeName<T>() + ">[" + std::to_string(_value.size()) + "]";
    }

    Multicast<const std::vector<T>&> onValueChanged;

private:
    static size_t Index(int index) {
        // A negative index becomes huge and fails the bounds check.
        return static_cast<size_t>(static_cast<std::make_unsigned_t<int>>(index));
    }
    size_t CheckedIndex(int index) const {
        size_t i = Index(index);
        if (i >= _value.size()) throw std::out_of_range("AutoSaveList index " + std::to_string(index));
        return i;
    }
    // SetList logs a failed write and returns normally, so the callback runs in that case too.
    void Changed() {
        LocalDataManager::SetList(_key, _value);
        onValueChanged(_value);
    }

    // Must stay declared before _key: members are initialised in this order, and the constructor
    // loads with propertyName before moving it into _key.
    std::vector<T> _value;
    std::string _key;
};

}  // namespace game
