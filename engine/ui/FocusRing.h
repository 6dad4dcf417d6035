#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;
class Image;
class RectTransform;

// Where the keyboard focus is, drawn above everything on its own canvas: a dark outline with a
// light one inside it, so one of the two stands out on any colour. It only outlines: whatever
// it is around (a button's label, a line's arrow head) stays in view.
class FocusRing : public Component {
public:
    static constexpr int SortingOrder = 1000;
    static constexpr float DarkWidth = 8;   // canvas units
    static constexpr float LightWidth = 4;  // inside the dark one
    static constexpr float Gap = 6;         // between a box and the ring
    static constexpr Color Dark{0.05f, 0.05f, 0.08f, 1};
    static constexpr Color Light{1, 1, 1, 1};

    // A canvas object holding the ring, hidden until shown.
    static FocusRing* Create(Scene& scene);

    // Around a control's box, in window pixels.
    void ShowBox(Rect screen);
    // Around a point (a line's arrow head), radius in window pixels to the ring's inner edge.
    void ShowCircle(Vec2 screenCentre, float radius);
    void Hide();
    bool Visible() const;
    bool IsCircle() const { return _circle; }
    // The ring's outer box in window pixels while shown.
    Rect ScreenBox() const { return _box; }

private:
    void Place(Rect outer, bool circle);
    Handle<Canvas> _canvas;
    Handle<GameObject> _ring;
    Handle<Image> _dark;
    Handle<Image> _light;
    Rect _box;
    bool _circle = false;
};

}  // namespace engine::ui
