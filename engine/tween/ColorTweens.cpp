/*
 * Builds tweens that move the colour or alpha of drawable components. The public overloads choose
 * which value is read and written, and all of them end in Bind, which joins that getter and setter
 * to the tween manager and sets the target and link. Lifetime rules therefore live in Bind alone,
 * and a new component type only needs an overload with its own getter and setter.
 */
#include "engine/tween/ColorTweens.h"

#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A tween of one value of a component, reached through a weak handle so that a component
// destroyed on its own (the object lives on) is simply left alone.
template <class C, class V, class Get, class Set>
Tween Bind(Tweens& tweens, C* target, V to, double duration, Get get, Set set) {
    // The empty Tween has no node, so setters chained onto it do nothing and callers need no null
    // test.
    if (!target || !target->Owner()) return {};
    Handle<C> h(target);
    Tween t = tweens.To<V>(
        target,
        [h, get]() -> V {
            C* c = h.Get();
            // V{} only satisfies the return type; once the component is gone the setter writes
            // nothing.
            return c ? get(*c) : V{};
        },
        [h, set](V v) {
            if (C* c = h.Get()) set(*c, v);
        },
        to, duration);
    t.SetTarget(target).SetLink(target->Owner());
    return t;
}

template <class C>
Tween ColorField(Tweens& tw, C* target, Color to, double d) {
    return Bind(
        tw, target, to, d, [](C& c) { return c.color; }, [](C& c, Color v) { c.color = v; });
}
// Writes the alpha alone, so other code may change red, green and blue while a fade runs.
// ColorField writes all four channels.
template <class C>
Tween AlphaField(Tweens& tw, C* target, float to, double d) {
    return Bind(
        tw, target, to, d, [](C& c) { return c.color.a; }, [](C& c, float v) { c.color.a = v; });
}

// The first alpha key stands for the whole gradient as the start value. Since the setter gives
// every key the same alpha, fading a gradient with keys 1 and 0 to 0.5 starts from 1 and ends flat
// at 0.5.
float PolylineAlpha(const render::PolylineRenderer& p) {
    if (p.ColorGradient && !p.ColorGradient->alphaKeys.empty())
        return p.ColorGradient->alphaKeys.front().alpha;
    return p.StartColor.a;
}
void SetPolylineAlpha(render::PolylineRenderer& p, float a) {
    p.StartColor.a = a;
    p.EndColor.a = a;
    if (p.ColorGradient)
        for (auto& k : p.ColorGradient->alphaKeys) k.alpha = a;
}

}  // namespace

Tween ColorTo(Tweens& tw, render::SpriteRenderer* t, Color to, double d) {
    return ColorField(tw, t, to, d);
}
Tween ColorTo(Tweens& tw, render::ShapeRenderer* t, Color to, double d) {
    return ColorField(tw, t, to, d);
}
Tween ColorTo(Tweens& tw, render::TextRenderer* t, Color to, double d) {
    return ColorField(tw, t, to, d);
}
Tween ColorTo(Tweens& tw, ui::Graphic* t, Color to, double d) {
    return ColorField(tw, t, to, d);
}

Tween ColorTo(Tweens& tw, render::PolylineRenderer* t, Color to, double d) {
    return Bind(
        tw, t, to, d, [](render::PolylineRenderer& p) { return p.StartColor; },
        [](render::PolylineRenderer& p, Color v) {
            // StartColor and EndColor also keep their red, green and blue on this path, because
            // SetPolylineAlpha touches only alpha.
            if (p.ColorGradient) {
                SetPolylineAlpha(p, v.a);
                return;
            }
            p.StartColor = v;
            p.EndColor = v;
        });
}

Tween FadeTo(Tweens& tw, render::SpriteRenderer* t, float a, double d) {
    return AlphaField(tw, t, a, d);
}
Tween FadeTo(Tweens& tw, render::ShapeRenderer* t, float a, double d) {
    return AlphaField(tw, t, a, d);
}
Tween FadeTo(Tweens& tw, render::TextRenderer* t, float a, double d) {
    return AlphaField(tw, t, a, d);
}
Tween FadeTo(Tweens& tw, ui::Graphic* t, float a, double d) {
    return AlphaField(tw, t, a, d);
}

Tween FadeTo(Tweens& tw, render::PolylineRenderer* t, float a, double d) {
    return Bind(tw, t, a, d, PolylineAlpha, SetPolylineAlpha);
}

Tween FadeTo(Tweens& tw, ui::CanvasGroup* t, float a, double d) {
    return Bind(
        tw, t, a, d, [](ui::CanvasGroup& g) { return g.Alpha; },
        [](ui::CanvasGroup& g, float v) { g.Alpha = v; });
}

}  // namespace engine
