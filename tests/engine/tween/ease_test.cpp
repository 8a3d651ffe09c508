// Ease values at the start, the middle and the end.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

using engine::tween::Ease;
using engine::tween::Evaluate;

namespace {

// Pins the easing curves to known values: exact at both ends, within a small tolerance in the
// middle, and clamped when progress leaves 0 to 1.
TEST(EaseTest, ValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float middle;
    };
    // In and Out forms mirror each other, so their middles sum to 1: InQuad gives 0.5² = 0.25 and
    // OutQuad 1 - 0.25 = 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710677f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},  {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.middle, 2e-6f);
    }
}

TEST(EaseTest, ProgressOutsideTheRangeIsClamped) {
    // It is the progress that is clamped, not the result: OutBack still rises above 1 inside the
    // range, as its middle value in the table shows.
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InElastic, 1.5f), 1.0f);
    EXPECT_NEAR(Evaluate(Ease::InQuad, 0.1f), 0.01f, 1e-7f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.2f), 0.3025f, 1e-6f);  // first arc: 7.5625 t²
}

}  // namespace
