#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::render {
namespace {
// Live cameras in the order they were enabled: Main() needs no scene walk.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

float Camera::PixelsPerUnit() const {
    // A zero or negative size would divide by zero; treat it as the smallest sane zoom.
    float size = Size > 1e-4f ? Size : 1e-4f;
    return static_cast<float>(_pixelHeight) / (2.f * size);
}

Affine Camera::WorldToScreenMatrix() const {
    Vec3 p = Owner() ? Owner()->Position() : Vec3{};
    float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, _pixelWidth * 0.5f - p.x * ppu, _pixelHeight * 0.5f + p.y * ppu};
}

Rect Camera::WorldBounds() const {
    Vec3 p = Owner() ? Owner()->Position() : Vec3{};
    float ppu = PixelsPerUnit();
    float w = _pixelWidth / ppu, h = _pixelHeight / ppu;
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Camera* Camera::Main(Scene& scene) {
    for (Camera* c : LiveCameras())
        if (c->IsMain && c->OwnerScene() == &scene && !c->IsDestroying()) return c;
    return nullptr;
}

}  // namespace engine::render
