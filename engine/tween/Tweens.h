#pragma once
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode { Absolute, Relative };

inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Color LerpValue(Color a, Color b, float t) {
    return Lerp(a, b, t);
}
inline float AddValue(float a, float b) {
    return a + b;
}
inline Vec2 AddValue(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 AddValue(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Owns and steps every tween. New tweens start playing on the next step; game-time tweens
// stand still at time scale 0, real-time ones go on.
class Tweens {
public:
    explicit Tweens(const Clock* clock);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Generic tweens and delayed calls take an owner (an object or a component): they die
    // quietly when it is destroyed, and go on while it is merely inactive.
    //
    // Any value through a getter and a setter; the start is read when the tween starts.
    template <class T>
    Tween To(Lifetime owner, std::function<T()> getter, std::function<void(T)> setter, T end, double duration,
             bool relative = false) {
        auto state = std::make_shared<std::pair<T, T>>(T{}, end);
        return MakeTweener(
            owner, duration,
            [getter, state, relative] {
                state->first = getter();
                if (relative) state->second = AddValue(state->first, state->second);
            },
            [setter, state](float t) { setter(LerpValue(state->first, state->second, t)); });
    }
    // From a fixed start to an end, through a setter only.
    template <class T>
    Tween FromTo(Lifetime owner, std::function<void(T)> setter, T from, T to, double duration) {
        return MakeTweener(owner, duration, nullptr,
                           [setter, from, to](float t) { setter(LerpValue(from, to, t)); });
    }

    // Transform shortcuts: targeted at and linked to the object.
    Tween Move(GameObject* object, Vec3 world, double duration);
    Tween MoveLocal(GameObject* object, Vec3 local, double duration);
    Tween Scale(GameObject* object, Vec2 scale, double duration);
    Tween Scale(GameObject* object, float scale, double duration) {
        return Scale(object, Vec2{scale, scale}, duration);
    }
    // Degrees, not wrapped: 720 turns twice. Relative adds to the current angle.
    Tween RotateZ(GameObject* object, float degrees, double duration, RotateMode mode = RotateMode::Absolute);
    Tween LocalRotateZ(GameObject* object, float degrees, double duration,
                       RotateMode mode = RotateMode::Absolute);
    // Catmull-Rom through the current position and the points, at even speed.
    Tween Path(GameObject* object, std::span<const Vec3> points, double duration, bool local = false);
    // Shakes the local position around where it starts and comes back to it. vibrato: moves
    // per second; randomness: degrees of spread between moves; fadeOut: strength falls to 0.
    Tween ShakePosition(GameObject* object, double duration, float strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
    // A call after a delay; a tween, so it can be killed, paused or put on real time.
    Tween DelayedCall(Lifetime owner, double seconds, std::function<void()> call, bool realTime = false);
    Sequence NewSequence();

    // Every top-level tween with this target, and every sequence with a tween of it inside
    // (the whole sequence: it cannot be split); returns how many.
    int KillAll(const Object* target, bool complete = false);
    int PauseAll(const Object* target);
    int PlayAll(const Object* target);
    // A live tween (paused ones too, not finished ones) animates this target.
    bool IsTweening(const Object* target) const;
    void KillEverything(bool complete = false);

    void Tick();
    size_t ActiveCount() const;
    // Real seconds until a tween next sets a value or calls back: 0 while any moves,
    // infinity when none will (all paused, done, or on game time at time scale 0).
    double NextChange() const;
    void SetClock(const Clock* clock) { _clock = clock; }
    void Clear() {
        KillEverything(false);
        Collect();
    }

    static Tweens& Main();

private:
    friend class Tween;
    friend class Sequence;
    Tween MakeTweener(double duration, std::function<void()> capture, std::function<void(float)> apply);
    Tween MakeTweener(Lifetime owner, double duration, std::function<void()> capture,
                      std::function<void(float)> apply);
    detail::TweenNode* Adopt(std::unique_ptr<detail::TweenNode> node);
    // Takes a top-level tween out of the list (it moves into a sequence).
    std::unique_ptr<detail::TweenNode> Detach(detail::TweenNode* node);
    void KillNode(detail::TweenNode* node, bool complete);
    void Collect();

    const Clock* _clock;
    std::vector<std::unique_ptr<detail::TweenNode>> _tweens;
    bool _ticking = false;
};

}  // namespace engine
