// Easing functions: tweeny's curves, run over 0..1 and clamped to exact ends.
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine::tween {

namespace {
// Turns linear progress into eased progress by choosing one tweeny curve for each Ease value.
// Evaluate settles both ends itself, so Run only sees t strictly between 0 and 1 and asks the
// curve for a span from 0 to 1.
template <class Curve>
float Run(float t) {
    return Curve::run(t, 0.0f, 1.0f);
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The test is negated because comparisons with NaN are false: `t <= 0` would let NaN through
    // to the curves.
    if (!(t > 0)) return 0.0f;  // NaN reads as the start
    // Returning 1 outright keeps the end exact, whatever rounding a curve's own formula would
    // leave there.
    if (t >= 1) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run<E::linearEasing>(t);
        case Ease::InSine:
            return Run<E::sinusoidalInEasing>(t);
        case Ease::OutSine:
            return Run<E::sinusoidalOutEasing>(t);
        case Ease::InOutSine:
            return Run<E::sinusoidalInOutEasing>(t);
        case Ease::InQuad:
            return Run<E::quadraticInEasing>(t);
        case Ease::OutQuad:
            return Run<E::quadraticOutEasing>(t);
        case Ease::InOutQuad:
            return Run<E::quadraticInOutEasing>(t);
        case Ease::InCubic:
            return Run<E::cubicInEasing>(t);
        case Ease::OutCubic:
            return Run<E::cubicOutEasing>(t);
        case Ease::InOutCubic:
            return Run<E::cubicInOutEasing>(t);
        case Ease::InBack:
            return Run<E::backInEasing>(t);
        case Ease::OutBack:
            return Run<E::backOutEasing>(t);
        case Ease::InOutBack:
            return Run<E::backInOutEasing>(t);
        case Ease::InBounce:
            return Run<E::bounceInEasing>(t);
        case Ease::OutBounce:
            return Run<E::bounceOutEasing>(t);
        case Ease::InOutBounce:
            return Run<E::bounceInOutEasing>(t);
        case Ease::InElastic:
            return Run<E::elasticInEasing>(t);
        case Ease::OutElastic:
            return Run<E::elasticOutEasing>(t);
        case Ease::InOutElastic:
            return Run<E::elasticInOutEasing>(t);
    }
    // Reached only by a value outside the enumerators, such as a cast integer; its progress stays
    // linear.
    return t;
}

}  // namespace engine::tween
