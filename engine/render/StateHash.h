#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Affine.h"

namespace engine::render {

// FNV-1a over the fields that decide what a renderer draws; a changed hash bumps the version
// of a cached group. Fields are fed one by one, so struct padding never leaks in.
class StateHash {
public:
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            _h ^= (v >> (i * 8)) & 0xFF;
            _h *= 1099511628211ull;
        }
    }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v)); }
    void Add(float v) {
        const float f = v == 0.f ? 0.f : v;
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Affine& m) {
        Add(m.A);
        Add(m.B);
        Add(m.C);
        Add(m.D);
        Add(m.Tx);
        Add(m.Ty);
    }
    void Add(std::string_view s) {
        Add(static_cast<uint64_t>(s.size()));
        for (unsigned char c : s) {
            _h ^= c;
            _h *= 1099511628211ull;
        }
    }
    void Add(std::span<const Vec2> pts) {
        Add(static_cast<uint64_t>(pts.size()));
        for (Vec2 p : pts) Add(p);
    }
    uint64_t Value() const { return _h; }

private:
    uint64_t _h = 14695981039346656037ull;
};

}  // namespace engine::render
