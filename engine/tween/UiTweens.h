#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
class Image;
}  // namespace engine::ui

namespace engine {

// Shortcuts for UI values, reached from a component as AnchorPosTo(GetTweens(), rect, ...).
// What moves or sizes a rectangle (anchored position, size delta, scale) targets its object,
// as Move and Scale do, so KillAll(object) and IsTweening(object) cover all of them; an image's
// fill targets the image and a camera's size the camera. Each dies with its object. relative
// adds the value to where the tween starts.
Tween AnchorPosTo(Tweens& tweens, ui::RectTransform* rect, Vec2 to, double duration, bool relative = false);
Tween AnchorPosXTo(Tweens& tweens, ui::RectTransform* rect, float x, double duration, bool relative = false);
Tween AnchorPosYTo(Tweens& tweens, ui::RectTransform* rect, float y, double duration, bool relative = false);
Tween SizeDeltaTo(Tweens& tweens, ui::RectTransform* rect, Vec2 to, double duration, bool relative = false);
Tween ScaleXTo(Tweens& tweens, GameObject* object, float x, double duration, bool relative = false);
Tween FillAmountTo(Tweens& tweens, ui::Image* image, float to, double duration, bool relative = false);
// The orthographic size (half the visible height in world units): the board's zoom.
Tween CameraSizeTo(Tweens& tweens, render::Camera* camera, float to, double duration, bool relative = false);

// A tween of this target is alive (paused ones count, finished ones do not), on its own or
// inside a sequence.
bool IsTweening(const Tweens& tweens, const Object* target);

}  // namespace engine
