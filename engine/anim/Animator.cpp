#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClips.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool Animator::Play(std::string_view clip, std::function<void()> onEnd) {
    const ClipBuilder* builder = AnimationClips::Find(clip);
    if (!builder) {
        log::Warn("animator: no clip named \"" + std::string(clip) + "\"");
        return false;
    }
    Stop();
    _current = clip;
    ClipContext ctx{Owner(), _tweens, _tweens.NewSequence()};
    (*builder)(ctx);
    _sequence = ctx.Seq;
    _sequence.SetLink(Owner());
    if (onEnd) _sequence.OnComplete(std::move(onEnd));
    return true;
}

void Animator::Stop() {
    _tweens.KillEverything(false);
    _sequence = {};
}

bool Animator::IsPlaying() const {
    return _sequence.IsPlaying();
}

bool Animator::IsPlayingToAnEnd() const {
    return IsPlaying() && std::isfinite(_sequence.Duration(true));
}

void Animator::Update() {
    const Clock& scene = GetClock();
    double dt = RealTime ? scene.UnscaledDeltaTime() : scene.DeltaTime();
    _clock.Advance(dt * (Speed > 0 ? Speed : 0));
    _tweens.Tick();
    // Its tweens run on its own clock, which the idle check does not see; frozen (speed 0, or
    // game time at scale 0) nothing moves until that changes.
    const bool frozen = Speed <= 0 || (!RealTime && scene.TimeScale() <= 0);
    if (IsPlaying() && !frozen) GetClock().RequestFrame();
}

}  // namespace engine
