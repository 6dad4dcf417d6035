#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Tweens;

// A weak handle to a running tween. Every call on a killed or finished tween does nothing,
// so keeping one past its end is safe. Setters return the handle for chaining:
//   GetTweens().Move(obj, {0, 5, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(detail::TweenNode* node) : _node(node) {}

    bool IsActive() const;   // exists and not killed
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    double Elapsed() const;  // position on its timeline, delay included
    double Duration(bool includeLoops = false) const;

    Tween& SetEase(Ease ease);
    // loops: a count, or -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(double seconds);
    // Real time keeps running while the time scale is 0 (pause menus, ad overlays).
    Tween& SetRealTime(bool realTime = true);
    Tween& SetAutoKill(bool autoKill);
    // The key KillAll/PauseAll/PlayAll match; shortcuts set their object.
    Tween& SetTarget(const Object* target);
    // Dies with the object; optionally pauses or dies while it is inactive.
    Tween& SetLink(GameObject* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // After each loop; the only end an endless tween has.
    Tween& OnStepComplete(std::function<void()> callback);

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (also after completion without auto-kill).
    void Restart();
    // complete: jump to the end first, firing OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    detail::TweenNode* Node() const { return _node.Get(); }
    bool operator==(const Tween& o) const { return _node == o._node; }

protected:
    detail::TweenNode* Editable() const;  // null (with a warning) for a tween inside a sequence
    Handle<detail::TweenNode> _node;
};

// A timeline of tweens and callbacks. Tweens put into a sequence belong to it: control
// the sequence, not them.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(detail::SequenceNode* node) : Tween(node) {}

    Sequence& Append(Tween tween);  // after everything so far
    // At the start of the last tween or interval appended or inserted (callbacks do not
    // count): Append(a).AppendInterval(1).Join(b) starts b when a ends, with the interval.
    Sequence& Join(Tween tween);
    Sequence& Insert(double at, Tween tween);  // at a time
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    detail::SequenceNode* Seq() const;
};

}  // namespace engine
