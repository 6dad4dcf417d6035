#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tweens;

enum class LoopType { Restart, Yoyo };
// What the linked object's state does to a tween: it always dies with the object; it may
// also pause while the object is inactive, or die when it is deactivated.
enum class LinkBehaviour { KillOnDestroy, PauseOnDisable, KillOnDisable };

namespace detail {

class SequenceNode;

// One tween or sequence. Its state is a position on its own timeline (delay, then the
// loops); the manager or the parent sequence moves that position, which is what makes a
// sequence land exactly whatever the frame rate.
class TweenNode : public Object {
public:
    virtual ~TweenNode() = default;

    // Settings
    double Delay = 0;
    double Duration = 0;  // one loop
    int Loops = 1;        // -1: endless
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    bool RealTime = false;
    bool AutoKill = true;
    HandleId Target;
    Handle<GameObject> Link;
    bool HasLink = false;
    LinkBehaviour LinkMode = LinkBehaviour::KillOnDestroy;
    Lifetime LifeOwner = Lifetime::Unowned();  // generic tweens and delayed calls die with it
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;
    std::function<void()> OnStepComplete;  // end of every loop, endless ones too

    // State
    double Position = 0;
    bool Playing = true;
    bool Started = false;
    bool Completed = false;
    bool Killed = false;
    bool Completing = false;  // Complete/Kill(true) is running: a second one from a callback is a no-op
    uint64_t CreatedFrame = 0;
    SequenceNode* Parent = nullptr;
    Tweens* Manager = nullptr;

    double FullDuration() const {
        return Loops < 0 ? std::numeric_limits<double>::infinity() : Delay + Duration * Loops;
    }
    bool LinkDead() const {
        if (LifeOwner.IsGone()) return true;
        if (!HasLink) return false;
        GameObject* o = Link.Get();
        return !o || o->IsDestroying();
    }

    // Moves to a position on the timeline; fires OnUpdate, and OnComplete when the end is
    // reached (only if fire is set: rewinds and backward passes stay quiet).
    void GotoPosition(double position, bool fire = true);
    // Back to the start values, not completed, position 0.
    virtual void Rewind();
    // Apply the end of the first loop (completing an endless tween).
    void ForceEnd(bool fire);
    // Whether KillAll/PauseAll/PlayAll of this target reach it; a sequence answers for the
    // tweens in it too.
    virtual bool Animates(HandleId target) const { return !target.IsNull() && Target == target; }
    // Seconds of its own timeline, from `position`, before it next sets a value or calls
    // back: 0 while a value moves, the rest of a delay or an interval otherwise, infinity once
    // it is done. What lets an idle game sleep through the waits of a sequence.
    double QuietFor(double position) const;

protected:
    // The same inside one loop; forward is false on the mirrored half of a yoyo.
    virtual double QuietLocal(double local, bool forward) const = 0;
    virtual void OnStart() {}
    // local: time inside one loop; forward is false on the mirrored half of a yoyo.
    virtual void GotoLocal(double local, bool forward, bool fire) = 0;
    virtual void BeginLoop(bool /*forward*/) {}

    int _loopIndex = 0;
};

// A tween of one value: Apply gets the eased progress.
class TweenerNode : public TweenNode {
public:
    std::function<void()> Capture;     // read start values when the tween starts
    std::function<void(float)> Apply;  // eased progress, 0 = start, 1 = end
    void Rewind() override;

protected:
    double QuietLocal(double, bool) const override;
    void OnStart() override {
        if (Capture) Capture();
    }
    void GotoLocal(double local, bool forward, bool fire) override;
};

class SequenceNode : public TweenNode {
public:
    struct Item {
        double Start;
        std::unique_ptr<TweenNode> Node;  // null for a callback
        std::function<void()> Callback;
        bool Fired = false;  // callbacks: this loop
    };
    void Insert(double at, std::unique_ptr<TweenNode> node);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);  // a Join after it joins the interval
    double LastEnd() const { return _lastEnd; }
    double LastStart() const { return _lastStart; }
    void Rewind() override;
    bool Animates(HandleId target) const override;

protected:
    double QuietLocal(double local, bool forward) const override;
    void GotoLocal(double local, bool forward, bool fire) override;
    void BeginLoop(bool forward) override;

private:
    void Place(Item item);
    std::vector<Item> _items;             // ordered by start time, stable
    std::vector<HandleId> _childTargets;  // of every tween in it, nested sequences included
    double _lastEnd = 0;                  // end of the last appended item (Append's anchor)
    double _lastStart = 0;                // start of the last appended item (Join's anchor)
};

}  // namespace detail
}  // namespace engine
