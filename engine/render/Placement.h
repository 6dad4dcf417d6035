#pragma once
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Affine.h"

namespace engine::render {

// Where a local box lands on screen under a local-to-screen matrix (screen y down).
struct Placement {
    Vec2 center;
    Vec2 scale;          // pixels per local unit along the local x and y axes
    float rotation = 0;  // degrees, counter-clockwise on screen
    bool mirrored = false;
};

inline Placement Place(const Affine& localToScreen, Vec2 localCenter) {
    Placement p;
    p.center = localToScreen.Apply(localCenter);
    Vec2 ex = localToScreen.ApplyVector({1, 0});
    Vec2 ey = localToScreen.ApplyVector({0, 1});
    p.scale = {ex.Length(), ey.Length()};
    // The screen flips y, so an unmirrored transform has a negative determinant here.
    p.mirrored = localToScreen.Determinant() > 0;
    Vec2 axis = p.mirrored ? Vec2{-ex.x, -ex.y} : ex;
    p.rotation = std::atan2(-axis.y, axis.x) * 180.f / 3.14159265358979323846f;
    if (std::fabs(p.rotation) < 1e-4f) p.rotation = 0;
    return p;
}

}  // namespace engine::render
