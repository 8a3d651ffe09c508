// A matcher of engine::Rect within a tolerance, naming the field that is off.
#pragma once

#include <gmock/gmock.h>

#include "engine/core/math.h"

namespace testsupport {

inline testing::Matcher<const engine::Rect&> RectNear(engine::Rect want, float tolerance = 1e-3f) {
    using testing::Field;
    using testing::FloatNear;
    return testing::AllOf(Field("x", &engine::Rect::x, FloatNear(want.x, tolerance)),
                          Field("y", &engine::Rect::y, FloatNear(want.y, tolerance)),
                          Field("width", &engine::Rect::width, FloatNear(want.width, tolerance)),
                          Field("height", &engine::Rect::height, FloatNear(want.height, tolerance)));
}

}  // namespace testsupport
