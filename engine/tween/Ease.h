#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 (the back eases overshoot between).
float Evaluate(Ease ease, float t);

}  // namespace engine
