/*
 * Builds a two-outline focus marker on its own canvas and moves it around a box or a circle given
 * in window pixels. ShowBox and ShowCircle work out the outer rectangle, and Place turns it into
 * canvas units, shapes both outlines and shows the ring. The parts are held by handles, which are
 * looked up and checked again on each use.
 */
#include "engine/ui/FocusRing.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

FocusRing* FocusRing::Create(Scene& scene) {
    GameObject* root = scene.Create("FocusRingCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SortingOrder = SortingOrder;
    auto* ring = root->AddComponent<FocusRing>();
    ring->_canvas = canvas;
    GameObject* box = scene.Create("FocusRing", root);
    box->AddComponent<RectTransform>();
    box->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    auto make = [&](const char* name, Color color, float inset) {
        GameObject* o = scene.Create(name, box);
        o->AddComponent<RectTransform>()->Stretch({inset, inset}, {-inset, -inset});
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->RaycastTarget = false;
        return image;
    };
    ring->_dark = make("dark", Dark, 0);
    ring->_light = make("light", Light, DarkWidth - LightWidth * 0.5f);
    ring->_ring = box;
    // Only the box is switched off; the canvas object above it stays active, and Place turns the
    // box on again.
    box->SetActive(false);
    return ring;
}

void FocusRing::ShowBox(Rect screen) {
    Canvas* canvas = _canvas.Get();
    const float px = canvas ? canvas->ScaleFactor() : 1;
    // The margin is in canvas units, so it is scaled to pixels: at scale 2 it is (6 + 8) * 2 = 28
    // on each side, and a box 100 wide gets a ring 156 wide.
    const float out = (Gap + DarkWidth) * px;
    Place({screen.x - out, screen.y - out, screen.w + 2 * out, screen.h + 2 * out}, false);
}

void FocusRing::ShowCircle(Vec2 c, float radius) {
    Canvas* canvas = _canvas.Get();
    const float r = radius + DarkWidth * (canvas ? canvas->ScaleFactor() : 1);
    Place({c.x - r, c.y - r, 2 * r, 2 * r}, true);
}

void FocusRing::Place(Rect outer, bool circle) {
    Canvas* canvas = _canvas.Get();
    GameObject* ring = _ring.Get();
    // Without a canvas, ring or canvas rectangle nothing changes: the last box, the shape and the
    // visibility stay as they were.
    if (!canvas || !ring || !canvas->Rect()) return;
    _box = outer;
    _circle = circle;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const Vec2 local = canvas->Rect()->ScreenToLocal({outer.x + outer.w * 0.5f, outer.y + outer.h * 0.5f});
    auto* rect = ring->GetComponent<RectTransform>();
    rect->SetSizeDelta({outer.w / scale, outer.h / scale});
    ring->SetLocalPosition({local.x, local.y, 0});
    // Half the width makes the circle's corner radius: 92 pixels at scale 2 is 46 units, so 23.
    const float radius = circle ? outer.w / scale * 0.5f : 18;
    for (Image* image : {_dark.Get(), _light.Get()}) {
        if (!image) continue;
        image->Shape = circle ? render::ShapeKind::Ring : render::ShapeKind::RoundedRect;
        image->CornerRadius = radius;
    }
    if (Image* d = _dark.Get()) d->Outline = DarkWidth;
    if (Image* l = _light.Get()) l->Outline = LightWidth;
    ring->SetActive(true);
}

void FocusRing::Hide() {
    if (GameObject* ring = _ring.Get()) ring->SetActive(false);
}

bool FocusRing::Visible() const {
    GameObject* ring = _ring.Get();
    return ring && ring->ActiveSelf();
}

}  // namespace engine::ui
