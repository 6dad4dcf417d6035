#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine::render {
class SpriteRenderer;
class ShapeRenderer;
class PolylineRenderer;
class TextRenderer;
}  // namespace engine::render

namespace engine::ui {
class Graphic;
class CanvasGroup;
}  // namespace engine::ui

namespace engine {

// Colour and fade shortcuts. Each tween targets the component (KillAll(image) stops it) and
// dies with the component's object. Images, texts and the screen mask are all Graphics.
Tween ColorTo(Tweens& tweens, render::SpriteRenderer* target, Color to, double duration);
Tween ColorTo(Tweens& tweens, render::ShapeRenderer* target, Color to, double duration);
Tween ColorTo(Tweens& tweens, render::TextRenderer* target, Color to, double duration);
Tween ColorTo(Tweens& tweens, ui::Graphic* target, Color to, double duration);
// Start and end colour together; a gradient line keeps its gradient and only its alpha moves.
Tween ColorTo(Tweens& tweens, render::PolylineRenderer* target, Color to, double duration);

Tween FadeTo(Tweens& tweens, render::SpriteRenderer* target, float alpha, double duration);
Tween FadeTo(Tweens& tweens, render::ShapeRenderer* target, float alpha, double duration);
Tween FadeTo(Tweens& tweens, render::TextRenderer* target, float alpha, double duration);
Tween FadeTo(Tweens& tweens, ui::Graphic* target, float alpha, double duration);
// Both end colours and every alpha key of a gradient.
Tween FadeTo(Tweens& tweens, render::PolylineRenderer* target, float alpha, double duration);
// Group alpha.
Tween FadeTo(Tweens& tweens, ui::CanvasGroup* target, float alpha, double duration);

// The same on the tweens of the target's scene.
template <class T>
Tween ColorTo(T* target, Color to, double duration) {
    if (!target || !target->Owner()) return {};
    return ColorTo(target->GetTweens(), target, to, duration);
}
template <class T>
Tween FadeTo(T* target, float alpha, double duration) {
    if (!target || !target->Owner()) return {};
    return FadeTo(target->GetTweens(), target, alpha, duration);
}

}  // namespace engine
