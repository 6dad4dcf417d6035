#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace TarvoSDK {

// One value of a parameter dictionary sent to the host.
class VynValue {
public:
    using Variant = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

    VynValue(std::nullptr_t = nullptr) : Value(nullptr) {}
    VynValue(bool v) : Value(v) {}
    VynValue(int v) : Value(static_cast<int64_t>(v)) {}
    VynValue(int64_t v) : Value(v) {}
    VynValue(double v) : Value(v) {}
    VynValue(const char* v) : Value(std::string(v)) {}
    VynValue(std::string_view v) : Value(std::string(v)) {}
    VynValue(std::string v) : Value(std::move(v)) {}

    Variant Value;
};

// A string-keyed dictionary that keeps insertion order, so the JSON the host receives reads
// in the order the caller wrote it. Setting an existing key replaces its value in place.
class VynParams {
public:
    using Entry = std::pair<std::string, VynValue>;

    VynParams() = default;
    VynParams(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    void Set(std::string key, VynValue value) {
        for (auto& e : _entries) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(std::move(key), std::move(value));
    }
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace TarvoSDK
