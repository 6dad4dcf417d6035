/*
 * Turns linear progress into eased progress, passing each curve except the linear one to the
 * tweeny library with a start of 0 and an end of 1.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

float Evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    // Clamping first makes both ends exact, whatever rounding a curve has: a t of 1.2 gives
    // exactly 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return E::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value that is not a named ease, which is then treated as linear. A new
    // enumerator without a case above would also end up here.
    return t;
}

}  // namespace engine
