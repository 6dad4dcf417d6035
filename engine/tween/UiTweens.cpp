/*
 * Makes tweens over single values of UI rectangles, images, cameras and objects by giving the
 * tween system a getter and a setter that reach the value through a weak handle. Field does the
 * shared work, and RectField narrows it to rectangles and picks the owning object as the target.
 * The target is what a lookup matches, while the link ties the tween to the owning object. A null
 * component or object gives back an empty Tween instead of starting anything.
 */
#include "engine/tween/UiTweens.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One value of a component through a weak handle: a component destroyed on its own (the
// object lives on) is left alone. target is what KillAll and IsTweening match.
template <class C, class V, class Get, class Set>
Tween Field(Tweens& tweens, C* c, const Object* target, V to, double duration, bool relative, Get get,
            Set set) {
    // The owner is needed below for SetLink, so a component without one is turned away together
    // with null.
    if (!c || !c->Owner()) return {};
    Handle<C> h(c);
    Tween t = tweens.To<V>(
        c,
        [h, get]() -> V {
            // The getter can run after the component is gone, so it falls back to V{} and the
            // setter then writes nothing.
            C* p = h.Get();
            return p ? get(*p) : V{};
        },
        [h, set](V v) {
            if (C* p = h.Get()) set(*p, v);
        },
        to, duration, relative);
    t.SetTarget(target).SetLink(c->Owner());
    return t;
}

template <class V, class Get, class Set>
Tween RectField(Tweens& tw, ui::RectTransform* r, V to, double d, bool rel, Get get, Set set) {
    // The target argument is worked out before Field can test r, so null has to be caught here
    // too.
    return Field(tw, r, r ? static_cast<const Object*>(r->Owner()) : nullptr, to, d, rel, get, set);
}

}  // namespace

Tween AnchorPosTo(Tweens& tw, ui::RectTransform* r, Vec2 to, double d, bool rel) {
    return RectField(
        tw, r, to, d, rel, [](ui::RectTransform& t) { return t.AnchoredPosition(); },
        [](ui::RectTransform& t, Vec2 v) { t.SetAnchoredPosition(v); });
}

Tween AnchorPosXTo(Tweens& tw, ui::RectTransform* r, float x, double d, bool rel) {
    return RectField(
        tw, r, x, d, rel, [](ui::RectTransform& t) { return t.AnchoredPosition().x; },
        [](ui::RectTransform& t, float v) {
            // y is read at the moment of writing, so an x tween and a y tween can run together on
            // one rectangle. If the position is (10, 20) and this writes 15, the result is (15,
            // 20), with whatever y the other tween last set.
            t.SetAnchoredPosition({v, t.AnchoredPosition().y});
        });
}

Tween AnchorPosYTo(Tweens& tw, ui::RectTransform* r, float y, double d, bool rel) {
    return RectField(
        tw, r, y, d, rel, [](ui::RectTransform& t) { return t.AnchoredPosition().y; },
        [](ui::RectTransform& t, float v) {
            t.SetAnchoredPosition({t.AnchoredPosition().x, v});
        });
}

Tween SizeDeltaTo(Tweens& tw, ui::RectTransform* r, Vec2 to, double d, bool rel) {
    return RectField(
        tw, r, to, d, rel, [](ui::RectTransform& t) { return t.SizeDelta(); },
        [](ui::RectTransform& t, Vec2 v) { t.SetSizeDelta(v); });
}

Tween ScaleXTo(Tweens& tw, GameObject* o, float x, double d, bool rel) {
    // The object is its own target and link here, so this repeats Field's steps without asking for
    // an Owner().
    if (!o) return {};
    Handle<GameObject> h(o);
    Tween t = tw.To<float>(
        o,
        [h]() {
            GameObject* p = h.Get();
            return p ? p->LocalScale().x : 0.f;
        },
        [h](float v) {
            // Only x comes from the tween; the current y scale is read back and kept.
            if (GameObject* p = h.Get()) p->SetLocalScale({v, p->LocalScale().y});
        },
        x, d, rel);
    t.SetTarget(o).SetLink(o);
    return t;
}

Tween FillAmountTo(Tweens& tw, ui::Image* image, float to, double d, bool rel) {
    return Field(
        tw, image, image, to, d, rel, [](ui::Image& i) { return i.FillAmount; },
        [](ui::Image& i, float v) { i.FillAmount = v; });
}

Tween CameraSizeTo(Tweens& tw, render::Camera* camera, float to, double d, bool rel) {
    return Field(
        tw, camera, camera, to, d, rel, [](render::Camera& c) { return c.Size; },
        [](render::Camera& c, float v) { c.Size = v; });
}

bool IsTweening(const Tweens& tweens, const Object* target) {
    // A null target answers false without asking the tweens.
    return target && tweens.IsTweening(target);
}

}  // namespace engine
