#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// 2D affine transform: x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Affine {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    static Affine Trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979323846f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine operator*(const Affine& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    Vec2 Apply(Vec2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {A * v.x + C * v.y, B * v.x + D * v.y}; }
    float Determinant() const { return A * D - B * C; }
    // A degenerate matrix (scale 0) inverts to identity rather than to infinities.
    Affine Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        float inv = 1.f / det;
        Affine r{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
        r.Tx = -(r.A * Tx + r.C * Ty);
        r.Ty = -(r.B * Tx + r.D * Ty);
        return r;
    }
};

}  // namespace engine
