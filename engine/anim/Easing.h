#pragma once

namespace engine {

// The shape of a tween's progress over time. Every curve maps 0 to 0 and 1 to 1; the Back and
// Elastic families overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The classic easing formulas (Penner's), in float.
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;  // Back: about 10 % past the end
    static constexpr float kDefaultPeriod = 0.3f;         // Elastic: oscillation period, in progress units

    // `t` is the linear progress in [0, 1] (clamped); `overshoot` shapes Back (its strength) and
    // Elastic (its amplitude, at least 1); `period` shapes Elastic only.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
};

}  // namespace engine
