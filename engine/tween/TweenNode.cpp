/*
 * Moves a tween or a sequence along its own timeline, a delay followed by loops. GotoPosition
 * turns a position into a loop index and a time inside that loop, finishes the loops crossed on
 * the way and hands the local time to GotoLocal. There a tweener applies its eased value, while a
 * sequence calls GotoPosition on its children, so nesting is plain recursion. Callbacks may kill a
 * node or its parents, hence the repeated checks of the parent chain. QuietFor reads the same
 * timeline without changing it.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

bool Mirrored(LoopType type, int loop) {
    return type == LoopType::Yoyo && loop % 2 == 1;
}

// Killing a sequence does not flag its children, so a child has to look at its parents to know
// that it must stop.
bool KilledUpTheChain(const TweenNode* n) {
    for (; n; n = n->Parent)
        if (n->Killed) return true;
    return false;
}

}  // namespace

void TweenNode::GotoPosition(double position, bool fire) {
    const double full = FullDuration();
    position = std::clamp(position, 0.0, full);
    // Stored before the early returns, because the next step adds its time to this value: a delay
    // could not run out otherwise.
    Position = position;
    if (LinkDead()) return;  // its target is gone: touch nothing
    double p = position - Delay;
    if (p < 0 && !Started) return;  // still waiting out its delay
    p = std::max(p, 0.0);
    if (!Started) {
        Started = true;
        _loopIndex = 0;
        OnStart();
        BeginLoop(true);
    }
    int loop = 0;
    double local = 0;
    if (Duration > 0) {
        loop = static_cast<int>(std::floor(p / Duration));
        local = p - loop * Duration;
        // At the very end floor gives one loop too many. With Duration 2, Loops 3 and p 6 it gives
        // loop 3, which becomes loop 2 at local 2.
        if (Loops >= 0 && loop >= Loops) {
            loop = Loops - 1;
            local = Duration;
        }
    } else {
        loop = Loops > 0 ? Loops - 1 : 0;
    }
    if (loop < _loopIndex) _loopIndex = loop;  // moved backwards (a sequence's yoyo)
    // Finish each loop crossed on the way, so callbacks inside them still fire in order.
    while (_loopIndex < loop) {
        bool back = Mirrored(Loop, _loopIndex);
        GotoLocal(back ? 0 : Duration, !back, fire);
        if (KilledUpTheChain(this)) return;
        if (fire && OnStepComplete) {
            OnStepComplete();
            if (KilledUpTheChain(this)) return;
        }
        ++_loopIndex;
        // Only a forward pass rearms a sequence's items; a mirrored one needs its children left at
        // their ends.
        BeginLoop(!Mirrored(Loop, _loopIndex));
    }
    bool back = Mirrored(Loop, loop);
    GotoLocal(back ? Duration - local : local, !back, fire);
    if (KilledUpTheChain(this)) return;
    if (fire && OnUpdate) {
        OnUpdate();
        if (KilledUpTheChain(this)) return;  // it completed or killed itself from the callback
    }
    if (position < full) {
        Completed = false;
    } else if (!Completed) {
        // The walk above does not cross the last loop, so its OnStepComplete fires here. The flag
        // is set first and stays set at the end, so OnComplete does not repeat until the node is
        // moved back.
        Completed = true;
        if (fire && OnStepComplete) OnStepComplete();
        if (fire && OnComplete && !KilledUpTheChain(this)) OnComplete();
    }
}

double TweenNode::QuietFor(double position) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (position >= FullDuration()) return kNever;
    if (OnUpdate) return 0;  // called every step
    const double p = position - Delay;
    if (p < 0) return -p;  // starts (reads its start values) when the delay is over
    if (Duration <= 0) return 0;
    const int loop = static_cast<int>(std::floor(p / Duration));
    const double local = p - loop * Duration;
    const bool back = Mirrored(Loop, loop);
    // The end of a loop calls back and starts the next one.
    return std::min(QuietLocal(back ? Duration - local : local, !back), Duration - local);
}

double TweenerNode::QuietLocal(double, bool) const {
    // A delayed call has nothing to apply: it only waits for its end.
    return Apply ? 0 : std::numeric_limits<double>::infinity();
}

double SequenceNode::QuietLocal(double local, bool forward) const {
    if (!forward) return 0;  // the mirrored pass of a yoyo: not worth modelling
    double quiet = std::numeric_limits<double>::infinity();
    for (const Item& item : _items) {
        // Items are sorted by start, so the first one still ahead bounds the wait and ends the
        // search. The tolerance matches the one in GotoLocal.
        if (item.Start > local + 1e-9) return std::min(quiet, item.Start - local);
        if (!item.Node) {
            if (!item.Fired) return 0;  // due now
            continue;
        }
        const TweenNode& child = *item.Node;
        const double at = local - item.Start;
        if (at >= child.FullDuration()) {
            if (!child.Completed) return 0;  // reaches its end on the next step
            continue;
        }
        quiet = std::min(quiet, child.QuietFor(at));
        if (quiet <= 0) return 0;
    }
    return quiet;
}

// Started stays set, so start values are not read again, and a later move inside the delay holds
// the start value instead of returning early.
void TweenNode::Rewind() {
    Position = 0;
    Completed = false;
    _loopIndex = 0;
}

// An endless node has no final position to go to, so this applies the end of one loop directly and
// leaves Position alone.
void TweenNode::ForceEnd(bool fire) {
    if (LinkDead()) return;
    if (!Started) {
        Started = true;
        OnStart();
        BeginLoop(true);
    }
    GotoLocal(Duration, true, fire);
    if (fire && OnUpdate) OnUpdate();
    Completed = true;
    if (fire && OnComplete) OnComplete();
}

void TweenerNode::GotoLocal(double local, bool, bool) {
    double t = Duration > 0 ? local / Duration : 1.0;
    if (Apply) Apply(Evaluate(EaseType, static_cast<float>(t)));
}

void TweenerNode::Rewind() {
    if (Started && Apply && !LinkDead()) Apply(Evaluate(EaseType, 0));
    TweenNode::Rewind();
}

void SequenceNode::Place(Item item) {
    // upper_bound lands behind equal starts, so callbacks placed at the same time run in the order
    // they were added.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.Start,
                               [](double s, const Item& i) { return s < i.Start; });
    _items.insert(at, std::move(item));
}

void SequenceNode::Insert(double at, std::unique_ptr<TweenNode> node) {
    if (node->Loops < 0) {
        log::Warn("an endless tween inside a sequence plays one loop");
        node->Loops = 1;
    }
    node->Parent = this;
    auto take = [this](HandleId id) {
        if (!id.IsNull() && std::find(_childTargets.begin(), _childTargets.end(), id) == _childTargets.end())
            _childTargets.push_back(id);
    };
    take(node->Target);
    if (auto* nested = dynamic_cast<SequenceNode*>(node.get()))
        for (HandleId id : nested->_childTargets) take(id);
    // The child's own delay counts: placed at 1 with Delay 0.5 and Duration 2, it ends at 3.5.
    double end = at + node->FullDuration();
    Duration = std::max(Duration, end);
    _lastStart = at;
    _lastEnd = end;
    Place(Item{at, std::move(node), nullptr, false});
}

void SequenceNode::AppendInterval(double seconds) {
    _lastStart = Duration;
    Duration += seconds;
    _lastEnd = Duration;
}

void SequenceNode::InsertCallback(double at, std::function<void()> callback) {
    Duration = std::max(Duration, at);
    Place(Item{at, nullptr, std::move(callback), false});
}

// Rewinding runs from last to first, so when several children drive one value the earliest writes
// last and leaves the value it began with.
void SequenceNode::BeginLoop(bool forward) {
    if (!forward) return;
    // A new forward pass: everything back to its start, callbacks armed again.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->Fired = false;
        if (it->Node && it->Node->Started) it->Node->Rewind();
    }
}

void SequenceNode::GotoLocal(double local, bool forward, bool fire) {
    // The way back runs last to first for the same reason as BeginLoop, and leaves callback items
    // alone.
    if (!forward) {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it)
            if (it->Node && it->Node->Started)
                it->Node->GotoPosition(std::clamp(local - it->Start, 0.0, it->Node->FullDuration()), false);
        return;
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        if (item.Start > local + 1e-9) break;
        if (!item.Node) {
            if (item.Fired) continue;
            // Set before the call, so a callback that moves this sequence does not run itself
            // again.
            item.Fired = true;
            if (fire && item.Callback) {
                item.Callback();
                if (KilledUpTheChain(this)) return;
            }
            continue;
        }
        TweenNode& child = *item.Node;
        double target = std::min(local - item.Start, child.FullDuration());
        // Moving a finished child again would repeat its OnUpdate and write its end value once
        // more.
        if (child.Completed && target >= child.FullDuration()) continue;
        child.GotoPosition(target, fire);
        if (KilledUpTheChain(this)) return;
    }
}

bool SequenceNode::Animates(HandleId target) const {
    return TweenNode::Animates(target) ||
           (!target.IsNull() &&
            std::find(_childTargets.begin(), _childTargets.end(), target) != _childTargets.end());
}

void SequenceNode::Rewind() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->Fired = false;
        if (it->Node && it->Node->Started) it->Node->Rewind();
    }
    TweenNode::Rewind();
}

}  // namespace engine::detail
