#pragma once
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class RectTransform;

// Root of a UI tree. Canvas units are reference pixels: the scale factor is
// min(window width / 1080, window height / 1920), so the whole reference area is always
// visible and extra window space makes the canvas larger (anchors keep elements at the edges).
// Overlay: world space is window pixels with y up. Camera: the canvas follows WorldCamera, so
// the world corners of its rectangles are world points the board can be fitted into.
// A canvas sits at the root of the scene; it sets its own transform.
class Canvas : public Component {
public:
    enum class Mode { ScreenSpaceOverlay, ScreenSpaceCamera };
    Mode RenderMode = Mode::ScreenSpaceOverlay;
    Handle<render::Camera> WorldCamera;
    Vec2 ReferenceResolution{1080, 1920};
    int SortingOrder = 0;  // higher draws later (on top) and gets pointers first

    float ScaleFactor() const { return _scaleFactor; }
    Vec2 Size() const;  // in canvas units
    int WindowWidth() const { return _windowWidth; }
    int WindowHeight() const { return _windowHeight; }

    // Fits the canvas to the window; then its rectangles are synced top-down.
    void Layout(int windowWidth, int windowHeight);
    // World space (this canvas' kind) to window pixels and back.
    Affine WorldToScreen() const;
    Affine ScreenToWorld() const { return WorldToScreen().Inverse(); }

    RectTransform* Rect() const { return _rect; }

    // Live canvases of a scene in enable order (the collector sorts them).
    static void LiveCanvases(Scene& scene, std::vector<Canvas*>& out);
    // Lays out every live canvas of the scene (and its safe areas) for this window size.
    static void LayoutAll(Scene& scene, int windowWidth, int windowHeight);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* _rect = nullptr;
    float _scaleFactor = 1;
    int _windowWidth = 1080;
    int _windowHeight = 1920;
};

}  // namespace engine::ui
