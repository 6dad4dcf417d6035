#include "engine/core/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FramePacer::Start(double now) {
    _last = _slotStart = now;
    _idle = false;
    _started = false;
}

FramePacer::Wait FramePacer::NextWait(double now) const {
    if (!_started) return {0, false};
    if (_idle) return {_wakeAt == kNever ? kNever : std::max(0.0, _wakeAt - now), true};
    // Busy: the rest of this frame's slot.
    const double slot = _slot < 0 ? _o.Step : _slot;
    return {std::max(0.0, _slotStart + slot - now), false};
}

FramePacer::Steps FramePacer::Take(double now, bool input) {
    const bool first = !_started;
    _started = true;
    if (_idle && !input && now + 1e-6 < _wakeAt) return {};  // woken by something that is no input
    const bool slept = _idle;
    _slotStart = now;
    if (_o.Fixed) {
        int due = static_cast<int>(std::floor((now - _last) / _o.Step + 1e-9));
        if (due > _o.MaxCatchUp) {
            _last += (due - _o.MaxCatchUp) * _o.Step;  // a suspended machine: drop the gap
            due = _o.MaxCatchUp;
        }
        // Busy frames run one step per slot even when a slot ran short; input gets its frame.
        if (!slept) due = std::min(std::max(due, 1), 4);
        if (due < 1) due = input || first ? 1 : 0;
        _last = std::max(_last + due * _o.Step, now - _o.Step);
        return {due, _o.Step};
    }
    double dt = now - _last;
    // A planned sleep is covered in full (nothing moved during it); a stall is clamped.
    const double limit =
        slept ? std::max(_o.MaxStep, std::min(dt, _wakeAt - _last) + _o.MaxStep) : _o.MaxStep;
    dt = std::clamp(dt, 0.0, limit);
    _last = now;
    return {1, dt};
}

void FramePacer::Done(double wakeIn, bool pictureChanged) {
    _idle = _o.Sleep && wakeIn > 0 && !pictureChanged;
    if (!_idle) return;
    // Fixed steps land on the slot grid: wake at the first one at or after the due time.
    if (_o.Fixed && wakeIn != kNever) {
        double frames = std::ceil(wakeIn / _o.Step - 1e-9);
        _wakeAt = _last + frames * _o.Step;
    } else {
        _wakeAt = wakeIn == kNever ? kNever : _last + wakeIn;
    }
}

}  // namespace engine
