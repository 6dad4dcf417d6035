/*
 * Fits canvases to the window and brings the rectangles under them up to date. Enabled canvases
 * sit in one shared list; LayoutAll walks it, sizes each live canvas of the scene with Layout,
 * then syncs its subtree parent first, and finally tells the scene that layout is done.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// rows: o is that scroll list's content; rows out of view keep their place but their insides
// wait until they scroll in.
void SyncSubtree(GameObject* o, int w, int h, bool inside = true) {
    if (!inside) {
        if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
        return;
    }
    // The safe area goes before this rectangle's Sync; the layout group goes after it but before
    // the recursion, so each child syncs once its parent is finished.
    if (auto* sa = o->GetComponent<SafeArea>(); sa && sa->IsActiveAndEnabled()) sa->Apply(w, h);
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
    if (auto* lg = o->GetComponent<LayoutGroup>(); lg && lg->IsActiveAndEnabled()) lg->Apply();
    ScrollList* rows = nullptr;
    if (GameObject* parent = o->Parent()) rows = ScrollList::RowsOf(*parent, *o);
    const Rect view = rows ? rows->View() : Rect{};
    for (GameObject* child : o->Children())
        if (child->ActiveInHierarchy()) SyncSubtree(child, w, h, !rows || ScrollList::InView(*child, view));
}
}  // namespace

void Canvas::Awake() {
    _rect = Owner()->GetOrAddComponent<RectTransform>();
    // Uses the stored size, 1080 x 1920 until a window size has come in, so Size() is usable
    // before the first LayoutAll.
    Layout(_windowWidth, _windowHeight);
}

void Canvas::OnEnable() {
    Live().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Live(), this);
}

Vec2 Canvas::Size() const {
    return _rect ? _rect->SizeDelta() : Vec2{};
}

void Canvas::Layout(int windowWidth, int windowHeight) {
    // At least one pixel each way keeps the scale above zero, as it is divided by below.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    float w = static_cast<float>(_windowWidth), h = static_cast<float>(_windowHeight);
    float rw = ReferenceResolution.x > 0 ? ReferenceResolution.x : 1080.f;
    float rh = ReferenceResolution.y > 0 ? ReferenceResolution.y : 1920.f;
    // The tighter axis wins: a 1920 x 1080 window with the default reference gives min(1.78,
    // 0.5625) = 0.5625, so the canvas is about 3413 x 1920 units.
    _scaleFactor = std::min(w / rw, h / rh);
    if (_rect) {
        _rect->SetPivot({0.5f, 0.5f});
        _rect->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    }
    GameObject* o = Owner();
    render::Camera* cam = RenderMode == Mode::ScreenSpaceCamera ? WorldCamera.Get() : nullptr;
    if (cam) {
        cam->SetPixelSize(_windowWidth, _windowHeight);
        Vec3 cp = cam->Owner()->Position();
        float unitsPerPixel = 1.f / cam->PixelsPerUnit();
        o->SetLocalPosition({cp.x, cp.y, o->LocalPosition().z});
        o->SetLocalScale({_scaleFactor * unitsPerPixel, _scaleFactor * unitsPerPixel});
    } else {
        o->SetLocalPosition({w * 0.5f, h * 0.5f, o->LocalPosition().z});
        o->SetLocalScale({_scaleFactor, _scaleFactor});
    }
    o->SetLocalRotationZ(0);
}

Affine Canvas::WorldToScreen() const {
    if (RenderMode == Mode::ScreenSpaceCamera)
        if (render::Camera* cam = WorldCamera.Get()) return cam->WorldToScreenMatrix();
    // Flips y: at height 1920, world y 1900 is pixel row 20. Camera mode without a camera also
    // ends here, matching the overlay placement in Layout.
    return {1, 0, 0, -1, 0, static_cast<float>(_windowHeight)};
}

void Canvas::LiveCanvases(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Live())
        if (c->OwnerScene() == &scene && !c->IsDestroying()) out.push_back(c);
}

void Canvas::LayoutAll(Scene& scene, int windowWidth, int windowHeight) {
    // Nothing run from this loop may enable or disable a canvas, since that changes the list being
    // walked.
    for (Canvas* c : Live()) {
        if (c->OwnerScene() != &scene || c->IsDestroying()) continue;
        c->Layout(windowWidth, windowHeight);
        SyncSubtree(c->Owner(), c->_windowWidth, c->_windowHeight);
    }
    scene.NoteLaidOut();
}

}  // namespace engine::ui
