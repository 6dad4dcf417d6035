/*
 * Owns the top-level tweens, steps them by a clock and builds the ready-made kinds. The factories
 * go through MakeTweener and Adopt, which put a node in the list; Tick then moves each live node
 * forward. Killing only sets a flag, and Collect erases flagged nodes and empty slots once no tick
 * is running, so callbacks can make and kill tweens during the walk. The transform factories read
 * their start values when the tween starts, not when it is made, and share them with the apply
 * function through a shared pointer.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace engine {

// The clock is borrowed, so it must outlive this manager or be replaced through SetClock.
Tweens::Tweens(const Clock* clock) : _clock(clock) {
    _tweens.reserve(128);
}

Tweens::~Tweens() {
    Clear();
}

detail::TweenNode* Tweens::Adopt(std::unique_ptr<detail::TweenNode> node) {
    node->Manager = this;
    // Tick compares this with the current frame: a tween made in frame 10 first moves in frame 11.
    node->CreatedFrame = _clock->FrameCount();
    // The node lives on the heap, so this pointer stays good when the vector grows.
    auto* raw = node.get();
    _tweens.push_back(std::move(node));
    return raw;
}

Tween Tweens::MakeTweener(double duration, std::function<void()> capture, std::function<void(float)> apply) {
    auto node = std::make_unique<detail::TweenerNode>();
    // A negative duration becomes zero, which puts the tween at its end on its first step.
    node->Duration = duration < 0 ? 0 : duration;
    node->Capture = std::move(capture);
    node->Apply = std::move(apply);
    return Tween(Adopt(std::move(node)));
}

Tween Tweens::MakeTweener(Lifetime owner, double duration, std::function<void()> capture,
                          std::function<void(float)> apply) {
    if (owner.Missing()) log::Warn("a tween or delayed call without an owner runs whatever goes away");
    Tween t = MakeTweener(duration, std::move(capture), std::move(apply));
    t.Node()->LifeOwner = owner;
    return t;
}

// Ownership passes to the caller. A node that is not in the top-level list, such as one already
// inside a sequence, gives null.
std::unique_ptr<detail::TweenNode> Tweens::Detach(detail::TweenNode* node) {
    for (auto& slot : _tweens)
        if (slot.get() == node) {
            // Leave the slot empty: the list may be mid-walk. Collect drops it.
            return std::move(slot);
        }
    return nullptr;
}

void Tweens::KillNode(detail::TweenNode* node, bool complete) {
    // Called again from a callback of the completion under way: that one finishes the job.
    if (node->Killed || node->Completing) return;
    if (complete && !node->Completed) {
        node->Completing = true;
        // An endless tween ends after one loop. Any other jumps to its full duration, running the
        // callbacks of the loops it crosses.
        if (node->Loops < 0) {
            node->ForceEnd(true);
        } else {
            node->GotoPosition(node->FullDuration(), true);
        }
        node->Completing = false;
    }
    // Flagged only after the completion, since GotoPosition stops after its first move when it
    // finds the node killed.
    node->Killed = true;
}

void Tweens::Tick() {
    const uint64_t frame = _clock->FrameCount();
    const double dt = _clock->DeltaTime();
    const double realDt = _clock->UnscaledDeltaTime();
    _ticking = true;
    // Tweens made during the walk are appended and wait for the next step.
    const size_t count = _tweens.size();
    // Walks by index because a callback that makes a tween can reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        detail::TweenNode* n = _tweens[i].get();
        if (!n || n->Killed || n->CreatedFrame >= frame) continue;
        // Paused and finished tweens die with their owner too, or they would stay forever.
        if (n->LifeOwner.IsGone()) {
            n->Killed = true;  // its owner is gone: end quietly
            continue;
        }
        GameObject* o = n->HasLink ? n->Link.Get() : nullptr;
        if (n->HasLink && (!o || o->IsDestroying())) {
            n->Killed = true;  // its object is gone: end quietly
            continue;
        }
        if (!n->Playing || n->Completed) continue;
        if (o) {
            if (!o->ActiveInHierarchy()) {
                // KillOnDisable ends here and PauseOnDisable waits; a KillOnDestroy tween goes on
                // moving while its object is inactive.
                if (n->LinkMode == LinkBehaviour::KillOnDisable) n->Killed = true;
                if (n->LinkMode != LinkBehaviour::KillOnDestroy) continue;
            }
        }
        n->GotoPosition(n->Position + (n->RealTime ? realDt : dt));
        // Without AutoKill a finished tween stays in the list, skipped by later ticks, until it is
        // killed or its owner or linked object goes.
        if (n->Completed && n->AutoKill) n->Killed = true;
    }
    // Cleared first, because Collect does nothing while it is set.
    _ticking = false;
    Collect();
}

void Tweens::Collect() {
    // Erasing during the walk would shift nodes under Tick's index and free one that may still be
    // running its callback.
    if (_ticking) return;
    std::erase_if(_tweens, [](const auto& n) { return !n || n->Killed; });
}

// Counts paused tweens too, and finished ones that were kept.
size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& n) { return n && !n->Killed; }));
}

double Tweens::NextChange() const {
    double next = std::numeric_limits<double>::infinity();
    const double scale = _clock->TimeScale();
    for (const auto& slot : _tweens) {
        const detail::TweenNode* n = slot.get();
        // LinkDead has turned away a missing object by here, so the linked pointer below can be
        // used directly.
        if (!n || n->Killed || !n->Playing || n->Completed || n->LinkDead()) continue;
        // Inactive linked objects: paused, or killed on the next step; either way unseen.
        if (n->HasLink && n->LinkMode != LinkBehaviour::KillOnDestroy && !n->Link.Get()->ActiveInHierarchy())
            continue;
        // On game time at scale 0 it is frozen where it is, moving or not.
        if (!n->RealTime && scale <= 0) continue;
        const double quiet = n->QuietFor(n->Position);
        if (quiet <= 0) return 0;
        // Waits on game time are stretched into real seconds: 2 seconds at scale 0.5 take 4.
        if (n->RealTime)
            next = std::min(next, quiet);
        else
            next = std::min(next, quiet / scale);
    }
    return next;
}

int Tweens::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Completing can run callbacks that add tweens; the fixed count leaves those alone. Killed
    // nodes stay in their slots until the next Collect.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenNode* n = _tweens[i].get();
        if (n && !n->Killed && n->Animates(target->Id())) {
            KillNode(n, complete);
            ++killed;
        }
    }
    return killed;
}

// Counts each match, including tweens that were already paused.
int Tweens::PauseAll(const Object* target) {
    int count = 0;
    for (auto& n : _tweens)
        if (n && !n->Killed && target && n->Animates(target->Id())) {
            n->Playing = false;
            ++count;
        }
    return count;
}

int Tweens::PlayAll(const Object* target) {
    int count = 0;
    for (auto& n : _tweens)
        if (n && !n->Killed && target && n->Animates(target->Id())) {
            n->Playing = true;
            ++count;
        }
    return count;
}

bool Tweens::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& n : _tweens)
        if (n && !n->Killed && !n->Completed && n->Animates(target->Id())) return true;
    return false;
}

// Collect has no effect when this is called from a tween's callback during Tick; the end of that
// tick clears the list.
void Tweens::KillEverything(bool complete) {
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i)
        if (auto* n = _tweens[i].get()) KillNode(n, complete);
    Collect();
}

namespace {

// The target is what KillAll and its kin search for. The link matters for lifetime: the lambdas
// hold a bare object pointer, and GotoPosition returns before using them once the linked object is
// gone.
Tween Bind(Tween t, GameObject* o) {
    t.SetTarget(o).SetLink(o);
    return t;
}

}  // namespace

Tween Tweens::Move(GameObject* o, Vec3 world, double duration) {
    if (!o) return {};
    // Capture and Apply are separate functions, so the start value lives in shared storage.
    // Reading it late lets a move in a sequence begin where the one before it left the object.
    auto start = std::make_shared<Vec3>();
    return Bind(MakeTweener(
                    duration, [o, start] { *start = o->Position(); },
                    [o, start, world](float t) { o->SetPosition(LerpValue(*start, world, t)); }),
                o);
}

Tween Tweens::MoveLocal(GameObject* o, Vec3 local, double duration) {
    if (!o) return {};
    auto start = std::make_shared<Vec3>();
    return Bind(MakeTweener(
                    duration, [o, start] { *start = o->LocalPosition(); },
                    [o, start, local](float t) { o->SetLocalPosition(LerpValue(*start, local, t)); }),
                o);
}

Tween Tweens::Scale(GameObject* o, Vec2 scale, double duration) {
    if (!o) return {};
    auto start = std::make_shared<Vec2>();
    return Bind(MakeTweener(
                    duration, [o, start] { *start = o->LocalScale(); },
                    [o, start, scale](float t) { o->SetLocalScale(LerpValue(*start, scale, t)); }),
                o);
}

Tween Tweens::RotateZ(GameObject* o, float degrees, double duration, RotateMode mode) {
    if (!o) return {};
    auto range = std::make_shared<std::pair<float, float>>();
    return Bind(MakeTweener(
                    duration,
                    [o, range, degrees, mode] {
                        range->first = o->RotationZ();
                        // Relative resolves against the angle found at the start: 30 plus 90 ends
                        // at 120. Absolute takes no shortest way: 350 to 10 turns back through 340
                        // degrees.
                        range->second = mode == RotateMode::Relative ? range->first + degrees : degrees;
                    },
                    [o, range](float t) { o->SetRotationZ(LerpValue(range->first, range->second, t)); }),
                o);
}

Tween Tweens::LocalRotateZ(GameObject* o, float degrees, double duration, RotateMode mode) {
    if (!o) return {};
    auto range = std::make_shared<std::pair<float, float>>();
    return Bind(MakeTweener(
                    duration,
                    [o, range, degrees, mode] {
                        // The same range as RotateZ, read from the local angle.
                        range->first = o->LocalRotationZ();
                        range->second = mode == RotateMode::Relative ? range->first + degrees : degrees;
                    },
                    [o, range](float t) { o->SetLocalRotationZ(LerpValue(range->first, range->second, t)); }),
                o);
}

namespace {

// Catmull-Rom through the points, sampled so that progress maps to distance along it.
struct CatmullRomPath {
    static constexpr int Samples = 16;  // per segment
    std::vector<Vec3> Points;
    // Three points make 2 segments and so 33 entries. Entry k is the distance after k samples,
    // which lets Evaluate recover the segment by dividing.
    std::vector<float> Lengths;  // cumulative, Samples per segment, starting with 0

    // The curve passes through p1 at t 0 and p2 at t 1; p0 and p3 only shape the tangents, so
    // neighbouring segments meet at their shared point.
    static Vec3 Mix(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
        float t2 = t * t, t3 = t2 * t;
        auto c = [&](float a, float b, float cc, float d) {
            return 0.5f * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 +
                           (-a + 3 * b - 3 * cc + d) * t3);
        };
        return {c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y), c(p0.z, p1.z, p2.z, p3.z)};
    }
    // Ends are extended by mirroring, so the curve leaves and arrives along its end segments.
    Vec3 At(size_t segment, float t) const {
        const size_t n = Points.size();
        Vec3 p1 = Points[segment], p2 = Points[segment + 1];
        // With p1 at 0 and p2 at 4, the missing p0 becomes -4. The segment must have a point after
        // it, so the last valid index is the point count minus 2.
        Vec3 p0 = segment > 0 ? Points[segment - 1] : Vec3{2 * p1.x - p2.x, 2 * p1.y - p2.y, 2 * p1.z - p2.z};
        Vec3 p3 =
            segment + 2 < n ? Points[segment + 2] : Vec3{2 * p2.x - p1.x, 2 * p2.y - p1.y, 2 * p2.z - p1.z};
        return Mix(p0, p1, p2, p3, t);
    }
    // Has to run after Points changes and before Evaluate, which reads the lengths. A single point
    // leaves just the leading 0.
    void Build() {
        Lengths.assign(1, 0.f);
        for (size_t s = 0; s + 1 < Points.size(); ++s) {
            Vec3 prev = Points[s];
            for (int k = 1; k <= Samples; ++k) {
                Vec3 p = At(s, static_cast<float>(k) / Samples);
                float dx = p.x - prev.x, dy = p.y - prev.y, dz = p.z - prev.z;
                Lengths.push_back(Lengths.back() + std::sqrt(dx * dx + dy * dy + dz * dz));
                prev = p;
            }
        }
    }
    Vec3 Evaluate(float u) const {
        // At needs two points, so a lone point is answered here.
        if (Points.size() == 1) return Points[0];
        float total = Lengths.back();
        if (total <= 0) return Points.back();
        // The clamp keeps an ease that overshoots 0 to 1 on the path.
        float want = std::clamp(u, 0.f, 1.f) * total;
        size_t k =
            static_cast<size_t>(std::upper_bound(Lengths.begin(), Lengths.end(), want) - Lengths.begin());
        // At the full length upper_bound returns the end, so k is pulled back to the last entry.
        // The lower bound keeps k - 1 valid.
        k = std::clamp<size_t>(k, 1, Lengths.size() - 1);
        float span = Lengths[k] - Lengths[k - 1];
        float frac = span > 0 ? (want - Lengths[k - 1]) / span : 0;
        size_t sample = k - 1;
        size_t segment = sample / Samples;
        // Sample 20 with frac 0.5 is segment 1 at t = (4 + 0.5) / 16, about 0.28. Within a sample
        // t is linear, so the speed is even up to the sampling step.
        float t = (static_cast<float>(sample % Samples) + frac) / Samples;
        return At(segment, t);
    }
};

}  // namespace

Tween Tweens::Path(GameObject* o, std::span<const Vec3> points, double duration, bool local) {
    if (!o || points.empty()) return {};
    auto path = std::make_shared<CatmullRomPath>();
    // Copied because the span only borrows the caller's points, while the tween starts later.
    std::vector<Vec3> waypoints(points.begin(), points.end());
    return Bind(MakeTweener(
                    duration,
                    [o, path, waypoints, local] {
                        Vec3 from = local ? o->LocalPosition() : o->Position();
                        path->Points.clear();
                        path->Points.push_back(from);
                        // A point equal to the one before it would add a segment of no length. If
                        // the object already stands on every waypoint, one point is left and
                        // Evaluate returns it.
                        for (const Vec3& p : waypoints)
                            if (!(p == path->Points.back())) path->Points.push_back(p);
                        path->Build();
                    },
                    [o, path, local](float t) {
                        Vec3 p = path->Evaluate(t);
                        if (local) {
                            o->SetLocalPosition(p);
                        } else {
                            o->SetPosition(p);
                        }
                    }),
                o);
}

Tween Tweens::ShakePosition(GameObject* o, double duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!o) return {};
    struct Shake {
        Vec3 Start;
        std::vector<Vec2> Offsets;
    };
    auto shake = std::make_shared<Shake>();
    // A vibrato of 10 over 0.5 seconds gives 5 moves. At least 2 are needed, or there would be no
    // offset between the two resting ends.
    int moves = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    randomness = std::clamp(randomness, 0.f, 180.f);
    Tween t = MakeTweener(
        duration,
        [o, shake, moves, strength, randomness, fadeOut] {
            shake->Start = o->LocalPosition();
            // One more offset than moves. The loop below fills neither the first nor the last, so
            // the shake leaves from the start position and returns to it.
            shake->Offsets.assign(static_cast<size_t>(moves) + 1, Vec2{});
            auto& rng = Random::Platform();
            float angle = rng.Range(0.f, 360.f);
            for (int i = 1; i < moves; ++i) {
                // Each move heads roughly back across the start, spread by the randomness.
                if (i > 1) angle += 180.f + rng.Range(-randomness, randomness);
                // With 5 moves the fade gives 0.8 of the strength at the first offset and 0.2 at
                // the fourth.
                float power = fadeOut ? strength * (1.f - static_cast<float>(i) / moves) : strength;
                float r = angle * 3.14159265f / 180.f;
                shake->Offsets[static_cast<size_t>(i)] = {std::cos(r) * power, std::sin(r) * power};
            }
        },
        [o, shake, moves, snapping](float u) {
            float x = std::clamp(u, 0.f, 1.f) * static_cast<float>(moves);
            // With 5 moves, u 0.5 gives x 2.5: halfway between offsets 2 and 3. The limit keeps k
            // + 1 inside the list when u is 1.
            size_t k = std::min(static_cast<size_t>(x), static_cast<size_t>(moves) - 1);
            Vec2 off = LerpValue(shake->Offsets[k], shake->Offsets[k + 1], x - static_cast<float>(k));
            Vec3 p{shake->Start.x + off.x, shake->Start.y + off.y, shake->Start.z};
            if (snapping) p = {std::round(p.x), std::round(p.y), p.z};
            o->SetLocalPosition(p);
        });
    // Replaces the default OutQuad, so that every move takes the same time.
    t.SetEase(Ease::Linear);
    return Bind(t, o);
}

Tween Tweens::DelayedCall(Lifetime owner, double seconds, std::function<void()> call, bool realTime) {
    // With no Apply the node only waits, which QuietLocal reports as nothing to do before the end.
    Tween t = MakeTweener(owner, seconds, nullptr, nullptr);
    t.SetEase(Ease::Linear).SetRealTime(realTime).OnComplete(std::move(call));
    return t;
}

// The sequence starts empty and is stepped like any other top-level node, so items should go in
// before its first step: with no duration it completes there.
Sequence Tweens::NewSequence() {
    auto* node = static_cast<detail::SequenceNode*>(Adopt(std::make_unique<detail::SequenceNode>()));
    return Sequence(node);
}

// An unwired scene's tweens are made here on first use, so the scene knows no tween.
Tweens& Scene::GetTweens() const {
    // A manager supplied by the services wins. Otherwise the scene keeps the one it makes, running
    // on its own clock, and returns it on later calls.
    if (_services.Tween) return *_services.Tween;
    if (!_ownTweens) _ownTweens = std::make_shared<Tweens>(&GetClock());
    return *static_cast<Tweens*>(_ownTweens.get());
}

// Never destroyed, like Scene::Main.
Tweens& Tweens::Main() {
    static Tweens* tweens = new Tweens(&Clock::Main());
    return *tweens;
}

}  // namespace engine
