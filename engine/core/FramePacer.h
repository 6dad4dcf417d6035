#pragma once
#include <limits>

namespace engine {

// When the front end's loop steps the game and when it sleeps. Plain arithmetic on the times
// the loop hands in, so a test runs it on a fake clock.
//
// Busy (something moves, or the last step changed the picture): one step per frame slot.
// Idle (the engine's NextWake is above 0 and the picture stood still): no step until input
// arrives or the wake is due. Variable steps cover the time since the last step (a stall is
// clamped to MaxStep, a planned sleep is not, so a timer due after it is due when it ends);
// fixed steps catch up one Step at a time, so a recording's frame numbers match real time.
class FramePacer {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    struct Options {
        double Step = 1.0 / 60.0;  // the frame slot; the step itself when Fixed
        bool Fixed = false;
        double MaxStep = 0.1;
        bool Sleep = true;     // false: never idle (every slot steps)
        int MaxCatchUp = 600;  // fixed steps run at once after a sleep; older time is dropped
    };

    struct Wait {
        double Seconds = 0;     // 0: step now; kNever: until input
        bool ForInput = false;  // input ends the wait early (idle), or it is the frame cap (busy)
    };
    struct Steps {
        int Count = 0;  // 0: woken for nothing
        double Dt = 0;
    };

    explicit FramePacer(Options options) : _o(options) {}

    void Start(double now);
    // Before the loop waits.
    Wait NextWait(double now) const;
    // After the wait: the steps to run now. Input always gets a step.
    Steps Take(double now, bool input);
    // After the steps: what the engine's NextWake said, and whether the picture differs from
    // the one drawn last (a component moving things in its Update with nothing the engine
    // tracks keeps the loop stepping until it stands still).
    void Done(double wakeIn, bool pictureChanged);

    // The busy frame slot (the frame cap), Step unless set; 0 for none.
    void SetSlot(double seconds) { _slot = seconds; }
    bool Idle() const { return _idle; }
    const Options& Settings() const { return _o; }

private:
    Options _o;
    double _slot = -1;      // below 0: the step
    double _last = 0;       // variable: when the last step ran; fixed: the time of frame _frames
    double _slotStart = 0;  // when the last batch of steps ran (the frame cap counts from it)
    double _wakeAt = 0;     // idle: when the engine wants its next frame
    bool _idle = false;
    bool _started = false;
};

}  // namespace engine
