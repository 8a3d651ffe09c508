// Easing functions: map a tween's linear progress 0..1 to the eased progress.
#pragma once

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,  // overshoot below 0 / above 1
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Tweens of values use this ease unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress (tweeny's curves). t is clamped to 0..1, and every ease gives exactly 0 at 0 and exactly 1
// at 1; the elastic curves reach their end from 0.999 on.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
