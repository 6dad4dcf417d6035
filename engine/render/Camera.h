#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

namespace engine {
class Scene;
}

namespace engine::render {

// Orthographic camera looking down -z at its object's world x, y. Size is half the visible
// world height; the width follows the window's aspect. Screen points are window pixels, y down.
class Camera : public Component {
public:
    float Size = 5;
    bool IsMain = true;  // Main() picks the first live camera with this set

    // Window size in pixels; the render collector and the event system keep it current.
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }
    Affine WorldToScreenMatrix() const;
    // The visible world rectangle (x, y = bottom-left corner, y up).
    Rect WorldBounds() const;

    // The main camera of a scene, or null.
    static Camera* Main(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
};

}  // namespace engine::render
