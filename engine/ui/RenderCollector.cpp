/*
 * Turns a scene into one frame's draw list. Collect lays out the canvases if asked, gathers world
 * renderers with WalkWorld, sorts indices to them and emits them, then sends each canvas through
 * WalkCanvas so that the UI lies over the world. The item and group lists hold plain pointers and
 * are refilled on each call. Only _groups carries meaning from one frame to the next: it keeps the
 * hash and version by which a static group's content is known to have changed.
 */
#include "engine/ui/RenderCollector.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine::render {

RenderCollector::RenderCollector() {
    // Starting room, not limits: the vectors may grow past it, and clearing them keeps their
    // capacity for the next frame.
    _items.reserve(1024);
    _order.reserve(1024);
    _frameGroups.reserve(8);
    _groupDone.reserve(8);
    _canvases.reserve(8);
    _scratchPoints.reserve(256);
    _scratchRuns.reserve(32);
    _scratchTextRuns.reserve(32);
}

// Slot in the high half, generation in the low half: slot 3, generation 2 gives 0x300000002. A
// different generation in the same slot is thus a different group.
uint64_t RenderCollector::GroupId(const StaticGroup* group) {
    HandleId id = group->Id();
    return (static_cast<uint64_t>(id.Slot) << 32) | id.Generation;
}

uint64_t RenderCollector::GroupVersion(const StaticGroup* group) const {
    auto it = _groups.find(GroupId(group));
    return it == _groups.end() ? 0 : it->second.version;
}

void RenderCollector::WalkWorld(GameObject* o, const Affine& parent, int group) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) return;
    // An active canvas ends the world walk for its subtree, which WalkCanvas draws instead. A
    // disabled canvas does not end it.
    if (auto* canvas = o->GetComponent<ui::Canvas>(); canvas && canvas->IsActiveAndEnabled()) return;
    Affine m = parent * o->LocalMatrix();
    // The outermost group wins: below it the index is already set, so a nested StaticGroup joins
    // it instead of opening its own.
    if (group < 0)
        if (auto* sg = o->GetComponent<StaticGroup>(); sg && sg->IsActiveAndEnabled()) {
            group = static_cast<int>(_frameGroups.size());
            _frameGroups.push_back(sg);
        }
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<const Renderer*>(c.get()))
            _items.push_back({r, m, group, static_cast<uint32_t>(_items.size())});
    }
    for (GameObject* child : o->Children()) WalkWorld(child, m, group);
}

void RenderCollector::EmitWorld(const WorldItem& item, DrawList& list) {
    RenderContext ctx{
        list,         _worldToScreen,  _worldToScreen * item.localToWorld, _pixelsPerUnit, _scratchPoints,
        _scratchRuns, _scratchTextRuns};
    item.renderer->Emit(ctx);
}

namespace {
// Window-pixel bounds of an object's rectangle under its local-to-screen matrix.
Rect ClipBounds(const GameObject& o, const Affine& m) {
    // Uses the matrix the walk has built and syncs nothing, unlike RectTransform::ScreenRect, so
    // layout must have placed the rectangles already. A rotated rectangle clips to its bounds.
    auto* rt = o.GetComponent<ui::RectTransform>();
    if (!rt) return {};
    Rect r = rt->LocalRect();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void RenderCollector::WalkCanvas(GameObject* o, const Affine& parentToScreen, float alpha, DrawList& list,
                                 ui::Canvas& canvas, ui::ScrollList* rows) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) return;
    Affine m = parentToScreen * o->LocalMatrix();
    if (auto* g = o->GetComponent<ui::CanvasGroup>(); g && g->IsActiveAndEnabled())
        alpha = g->IgnoreParentGroups ? g->Alpha : alpha * g->Alpha;
    // A clip cuts this object's graphics and its whole subtree to its rectangle as shown.
    auto* clip = o->GetComponent<ui::RectClip>();
    bool clipped = clip && clip->IsActiveAndEnabled();
    // Each push needs the pop at the end, so nothing between the two may return early.
    if (clipped) list.PushClip(ClipBounds(*o, m));
    // Zero alpha skips only this object's graphics. The children are still walked, since a group
    // below may ignore its parents and be visible.
    if (alpha > 0) {
        ui::UiDrawContext ctx{list,
                              m,
                              alpha,
                              canvas.WindowWidth(),
                              canvas.WindowHeight(),
                              Language.c_str(),
                              _scratchRuns,
                              _scratchTextRuns};
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled())
                if (auto* gr = dynamic_cast<const ui::Graphic*>(c.get())) gr->Emit(ctx);
    }
    // The view is in the content's local space, the same space in which InView measures a row
    // through its local matrix.
    const Rect view = rows ? rows->View() : Rect{};
    for (GameObject* child : o->Children()) {
        // A row out of view is skipped with its whole subtree, so what reaches beyond the row's
        // own rectangle goes with it.
        if (rows && !ui::ScrollList::InView(*child, view)) continue;
        WalkCanvas(child, m, alpha, list, canvas, ui::ScrollList::RowsOf(*o, *child));
    }
    if (clipped) list.PopClip();
}

void RenderCollector::Collect(Scene& scene, DrawList& list) {
    list.Clear();
    Scene::WalkScope walk(scene);
    // A window of zero size counts as one pixel here, so layout and camera never get a zero or
    // negative size.
    const int w = std::max(list.Width, 1), h = std::max(list.Height, 1);
    if (LayoutFirst) ui::Canvas::LayoutAll(scene, w, h);

    // World.
    _items.clear();
    _frameGroups.clear();
    // Without a main camera no world items are gathered, but the canvases are still drawn.
    if (Camera* cam = Camera::Main(scene)) {
        cam->SetPixelSize(w, h);
        _worldToScreen = cam->WorldToScreenMatrix();
        _pixelsPerUnit = cam->PixelsPerUnit();
        for (GameObject* root : scene.Roots()) WalkWorld(root, Affine{}, -1);
    }
    _order.resize(_items.size());
    for (uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [&](uint32_t a, uint32_t b) {
        const Renderer* ra = _items[a].renderer;
        const Renderer* rb = _items[b].renderer;
        if (ra->SortingLayer != rb->SortingLayer) return ra->SortingLayer < rb->SortingLayer;
        if (ra->SortingOrder != rb->SortingOrder) return ra->SortingOrder < rb->SortingOrder;
        // The walk number differs for each item, so equal layers and orders fall back to hierarchy
        // order and std::sort need not be stable.
        return _items[a].walk < _items[b].walk;
    });

    for (auto& [id, rec] : _groups) rec.seen = false;
    _groupDone.assign(_frameGroups.size(), 0);
    for (uint32_t idx : _order) {
        const WorldItem& item = _items[idx];
        if (item.group < 0) {
            EmitWorld(item, list);
            continue;
        }
        // With A and C in one group and B outside it, the sorted order A, B, C goes out as A, C,
        // B.
        if (_groupDone[static_cast<size_t>(item.group)]) continue;
        _groupDone[static_cast<size_t>(item.group)] = 1;
        // A group goes out whole where its first member sorts; its members keep their order.
        StateHash hash;
        // The camera matrix is part of the hash because members are emitted in window space:
        // moving the camera raises the version.
        hash.Add(_worldToScreen);
        for (uint32_t j : _order) {
            const WorldItem& m = _items[j];
            if (m.group != item.group) continue;
            hash.Add(static_cast<uint64_t>(m.renderer->Id().Slot) << 32 | m.renderer->Id().Generation);
            hash.Add(m.renderer->SortingLayer);
            hash.Add(m.renderer->SortingOrder);
            hash.Add(m.localToWorld);
            // A renderer has to hash whatever its Emit depends on; a change left out would not
            // raise the version.
            m.renderer->HashState(hash);
        }
        uint64_t id = GroupId(_frameGroups[static_cast<size_t>(item.group)]);
        GroupRecord& rec = _groups[id];
        // A new record has version 0, so its first frame gives version 1 whatever the hash is.
        if (rec.version == 0 || rec.hash != hash.Value()) {
            rec.hash = hash.Value();
            ++rec.version;
        }
        rec.seen = true;
        list.BeginGroup(id, rec.version);
        // Members are emitted even when the version has not changed, so the list holds the group's
        // full content each frame.
        for (uint32_t j : _order)
            if (_items[j].group == item.group) EmitWorld(_items[j], list);
        list.EndGroup();
    }
    // Groups with no member drawn this frame lose their record, and GroupVersion then returns 0
    // for them.
    std::erase_if(_groups, [](const auto& kv) { return !kv.second.seen; });

    // UI on top.
    ui::Canvas::LiveCanvases(scene, _canvases);
    // Stable, and in place: std::stable_sort takes a heap buffer every frame.
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && _canvases[j]->SortingOrder < _canvases[j - 1]->SortingOrder; --j)
            std::swap(_canvases[j], _canvases[j - 1]);
    for (ui::Canvas* canvas : _canvases) {
        GameObject* root = canvas->Owner();
        Affine toScreen = canvas->WorldToScreen();
        // The canvas' own transform sits under whatever parent it has.
        Affine parent = root->Parent() ? toScreen * root->Parent()->LocalToWorldMatrix() : toScreen;
        WalkCanvas(root, parent, 1.f, list, *canvas);
    }
}

}  // namespace engine::render
