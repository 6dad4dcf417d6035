/*
 * Implements the handle side of tweens: calls resolve a weak handle to its node and read or change
 * it there, while advancing time happens elsewhere. Settings and play state go through Editable,
 * which refuses killed nodes and nodes with a parent; links and callbacks only need a node that is
 * not killed. Sequence adds a second gate, Seq, which also refuses once the sequence has started,
 * so a timeline has to be built before it first runs.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A nested tween counts as killed as soon as any sequence around it is, whatever its own flag
// says.
bool KilledChain(const detail::TweenNode* n) {
    for (; n; n = n->Parent)
        if (n->Killed) return true;
    return false;
}

}  // namespace

detail::TweenNode* Tween::Editable() const {
    auto* n = _node.Get();
    if (!n || n->Killed) return nullptr;
    if (n->Parent) {
        log::Warn("a tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return n;
}

bool Tween::IsActive() const {
    auto* n = _node.Get();
    return n && !KilledChain(n);
}
bool Tween::IsPlaying() const {
    auto* n = _node.Get();
    // IsActive has to stand first, as it is what rules out a null n before the fields are read.
    return IsActive() && n->Playing && !n->Completed;
}
bool Tween::IsComplete() const {
    auto* n = _node.Get();
    return n && n->Completed;
}
double Tween::Elapsed() const {
    auto* n = _node.Get();
    return n ? n->Position : 0;
}
double Tween::Duration(bool includeLoops) const {
    auto* n = _node.Get();
    if (!n) return 0;
    return includeLoops ? n->FullDuration() : n->Duration;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = Editable()) n->EaseType = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = Editable()) {
        // The node only ever receives -1 or a positive count: -5 becomes -1, 0 becomes 1 and 3
        // stays 3.
        n->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->Loop = type;
    }
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    if (auto* n = Editable()) n->Delay = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (auto* n = Editable()) n->RealTime = realTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* n = Editable()) n->AutoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* n = Editable()) n->Target = target ? target->Id() : HandleId{};
    // Only the id is stored, and a null target clears it to an empty one.
    return *this;
}
Tween& Tween::SetLink(GameObject* object, LinkBehaviour behaviour) {
    // Links also hold inside a sequence: a child whose object is gone stops touching it.
    if (auto* n = _node.Get(); n && !n->Killed) {
        n->Link = object;
        // Passing a null object removes an earlier link.
        n->HasLink = object != nullptr;
        n->LinkMode = behaviour;
    }
    return *this;
}
// A node has one slot for each kind of callback, so a second call replaces the first function
// instead of adding to it.
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* n = _node.Get(); n && !n->Killed) n->OnUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = _node.Get(); n && !n->Killed) n->OnComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* n = _node.Get(); n && !n->Killed) n->OnStepComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (auto* n = Editable()) n->Playing = false;
}
void Tween::Play() {
    if (auto* n = Editable()) n->Playing = true;
}
void Tween::TogglePause() {
    if (auto* n = Editable()) n->Playing = !n->Playing;
}
void Tween::Restart() {
    if (auto* n = Editable()) {
        n->Rewind();
        n->Playing = true;
    }
}
void Tween::Kill(bool complete) {
    if (auto* n = Editable()) n->Manager->KillNode(n, complete);
}

detail::SequenceNode* Sequence::Seq() const {
    auto* n = Editable();
    if (!n) return nullptr;
    if (n->Started) {
        log::Warn("a sequence cannot change once it has started");
        return nullptr;
    }
    // The cast relies on the Sequence constructor, which accepts only a SequenceNode.
    return static_cast<detail::SequenceNode*>(n);
}

Sequence& Sequence::Insert(double at, Tween tween) {
    auto* seq = Seq();
    auto* child = tween.Node();
    // A tween can belong to one sequence only, and a sequence cannot contain itself. Seq is also
    // null once this sequence has started, so late additions end here too.
    if (!seq || !child || child->Killed || child->Parent || child == seq) {
        log::Warn("Sequence: that tween cannot be added");
        return *this;
    }
    if (child->Started) log::Warn("Sequence: adding a tween that already ran; it goes on from where it is");
    // Ownership of the child passes from the manager to the sequence. Its ease, loops and delay
    // must be set before this, because Editable turns such calls down for a tween inside a
    // sequence.
    seq->Insert(at < 0 ? 0 : at, seq->Manager->Detach(child));
    return *this;
}
Sequence& Sequence::Append(Tween tween) {
    // The current Duration is the insertion time: in a sequence 0.8 seconds long, the tween goes
    // in at 0.8.
    if (auto* seq = Seq()) Insert(seq->Duration, tween);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (auto* seq = Seq()) Insert(seq->LastStart(), tween);
    return *this;
}
Sequence& Sequence::AppendInterval(double seconds) {
    if (auto* seq = Seq()) seq->AppendInterval(seconds < 0 ? 0 : seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Seq()) seq->InsertCallback(seq->Duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (auto* seq = Seq()) seq->InsertCallback(at < 0 ? 0 : at, std::move(callback));
    return *this;
}

}  // namespace engine
