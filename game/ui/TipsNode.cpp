/*
 * Plays one showing of a pooled tip and sends it back. Show stops whatever the previous showing
 * left running, resets text, place, scale and alpha, and then starts two independent timers: the
 * visible sequence and the return to the pool.
 */
#include "game/ui/TipsNode.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/PoolManger.h"

namespace game {

void TipsNode::Awake() {
    _canvasGroup = Owner()->GetOrAddComponent<engine::ui::CanvasGroup>();
    _originalPos = Owner()->LocalPosition();
}

void TipsNode::Show(std::string_view str, double duration) {
    Show(str, duration, _originalPos);
}

void TipsNode::Show(std::string_view str, double duration, engine::Vec3 at) {
    engine::GameObject* self = Owner();
    // The place is kept, so a later Show without one uses the last place given rather than the one
    // read in Awake.
    _originalPos = at;
    auto& tweens = GetTweens();
    _sequence.Kill();
    _returnCall.Kill();
    if (auto* text = des.Get()) text->text = std::string(str);
    self->SetLocalPosition(_originalPos);
    self->SetLocalScale({0, 0});
    auto* group = _canvasGroup.Get();
    if (group) group->Alpha = 1;

    engine::Vec3 up = _originalPos;
    up.y += FloatDistance;
    auto seq = tweens.NewSequence();
    // 0.3 s of pop, 1.2 s of hold and 0.5 s of drift make 2.0 s; a shorter duration returns the
    // tip before the drift ends.
    seq.Append(tweens.Scale(self, 1.0f, PopTime))
        .AppendInterval(HoldTime)
        .Append(tweens.MoveLocal(self, up, FloatTime));
    // Joined to the drift appended last, so the two run side by side and end together.
    if (group) seq.Join(engine::FadeTo(tweens, group, 0, FloatTime));
    seq.SetLink(self);
    _sequence = seq;

    _returnCall = tweens
                      .DelayedCall(this, duration,
                                   [tip = engine::Handle<engine::GameObject>(self)] {
                                       PoolManger* pools = PoolManger::Instance();
                                       if (pools && tip) pools->TipsPrefabPool().Return(tip.Get());
                                   })
                      .SetLink(self);
}

}  // namespace game
