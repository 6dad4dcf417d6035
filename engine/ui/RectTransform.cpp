/*
 * Turns anchors, pivot, size delta and the parent's rectangle into a size and a local position,
 * and converts between local space and window pixels. The anchored position is not stored: it is
 * the local position minus _lastReference, the anchor point as last measured in the parent. Sync
 * carries a shift of that point into the local position, so it runs before the anchored position
 * is read or written. World and window results need the whole parent chain synced first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void RectTransform::Awake() {
    // Whatever local position the object has now counts as its anchored position: measured
    // from the anchor, which sits off the parent's origin when the parent's pivot is not centred.
    _lastParent = Owner()->Parent();
    _lastReference = AnchorReference();
    Vec3 lp = Owner()->LocalPosition();
    Owner()->SetLocalPosition({lp.x + _lastReference.x, lp.y + _lastReference.y, lp.z});
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = Owner()->Parent();
    if (!parent) return {};
    // A null lookup is not kept as an answer: while the parent has no RectTransform each call
    // looks again, so one added later is found.
    RectTransform* rt = parent == _parentSeen ? _parentRect.Get() : nullptr;
    if (!rt || rt->IsDestroying()) {
        rt = parent->GetComponent<RectTransform>();
        _parentSeen = parent;
        _parentRect = rt;
    }
    return rt ? rt->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a = LerpV(_anchorMin, _anchorMax, _pivot);
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

// Climbs the parents through ParentRect. Anchors 0 to 1 under a 200 wide parent with a size delta
// of -20 give 180; equal anchors leave just the size delta.
Vec2 RectTransform::Size() const {
    Rect pr = ParentRect();
    return {pr.w * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            pr.h * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void RectTransform::Sync() {
    GameObject* o = Owner();
    Vec2 ref = AnchorReference();
    if (o->Parent() != _lastParent) {
        // Re-parented: keep the local position the move left, measure from the new parent.
        _lastParent = o->Parent();
        _lastReference = ref;
        return;
    }
    if (ref == _lastReference) return;
    Vec3 lp = o->LocalPosition();
    // If the reference goes from -100 to -150, a local x of -90 becomes -140 and the anchored x
    // stays 10.
    o->SetLocalPosition({lp.x + ref.x - _lastReference.x, lp.y + ref.y - _lastReference.y, lp.z});
    _lastReference = ref;
}

// World matrices include the local position of each ancestor, so all of them are brought up to
// date before one is read.
void RectTransform::SyncChain() {
    if (GameObject* parent = Owner()->Parent())
        if (auto* rt = parent->GetComponent<RectTransform>()) rt->SyncChain();
    Sync();
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    Vec3 lp = Owner()->LocalPosition();
    return {lp.x - _lastReference.x, lp.y - _lastReference.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    Vec3 lp = Owner()->LocalPosition();
    Owner()->SetLocalPosition({_lastReference.x + p.x, _lastReference.y + p.y, lp.z});
}

// Takes the new reference without moving the object, so the Sync inside SetAnchoredPosition finds
// no shift to add before the position is written.
void RectTransform::Rebase(Vec2 anchoredPosition) {
    _lastParent = Owner()->Parent();
    _lastReference = AnchorReference();
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Vec2 ap = AnchoredPosition();
    _anchorMin = v;
    Rebase(ap);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Vec2 ap = AnchoredPosition();
    _anchorMax = v;
    Rebase(ap);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Vec2 ap = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    Rebase(ap);
}

// Keeps the anchored position, not the visible place: with equal anchors, going from pivot 0.5 to
// 0 moves a 100 wide rectangle 50 to the right.
void RectTransform::SetPivot(Vec2 v) {
    Vec2 ap = AnchoredPosition();
    _pivot = v;
    Rebase(ap);
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // offsetMin = ap - sizeDelta * pivot, offsetMax = ap + sizeDelta * (1 - pivot)
    _sizeDelta = offsetMax - offsetMin;
    // Offsets 10 and -30 with a centred pivot give a size delta of -40 and an anchored x of -10:
    // 10 free on the left, 30 on the right.
    Vec2 ap{offsetMin.x + _sizeDelta.x * _pivot.x, offsetMin.y + _sizeDelta.y * _pivot.y};
    Rebase(ap);
}

// Holds for the parent's present size only; a stretched rectangle still grows with its parent
// afterwards.
void RectTransform::SetSize(Vec2 size) {
    Rect pr = ParentRect();
    _sizeDelta = {size.x - pr.w * (_anchorMax.x - _anchorMin.x),
                  size.y - pr.h * (_anchorMax.y - _anchorMin.y)};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    Rect r = LocalRect();
    Affine m = Owner()->LocalToWorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x + r.w, r.y})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() {
    auto corners = GetWorldCorners();
    // Without a canvas the corners stay in world space; ScreenToLocal likewise takes the pixel as
    // a world point.
    if (Canvas* canvas = GetCanvas()) {
        Affine m = canvas->WorldToScreen();
        for (auto& c : corners) c = m.Apply(c);
    }
    return corners;
}

Rect RectTransform::ScreenRect() {
    auto c = GetScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() {
    Rect r = ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
    SyncChain();
    Vec2 world = screen;
    if (Canvas* canvas = GetCanvas()) world = canvas->ScreenToWorld().Apply(screen);
    return Owner()->InverseTransformPoint(world);
}

// Tests in local space, so a rotated rectangle is hit by its true shape and not by the bounds
// ScreenRect gives.
bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec2 p = ScreenToLocal(screen);
    Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

Canvas* RectTransform::GetCanvas() const {
    // The outermost canvas decides the space; nested canvases are plain rectangles here.
    Canvas* found = nullptr;
    for (GameObject* o = Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine::ui
