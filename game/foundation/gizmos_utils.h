// Design-aid lines: a ray of a given length drawn into the engine's debug lines.
#pragma once

#include "engine/core/math.h"

namespace game::foundation {

// Drawn only while debug drawing is on (engine::render::DebugDraw); otherwise these do nothing.
class GizmosUtils {
public:
    // From origin along the normalised direction, `length` long, in the current debug colour. A
    // direction shorter than 1e-5 draws nothing.
    static void DrawLine(engine::Vector3 origin, engine::Vector3 direction, float length);
    // The same in `color`; the debug colour is left as it was.
    static void DrawLine(engine::Vector3 origin, engine::Vector3 direction, engine::Color color,
                         float length);
};

}  // namespace game::foundation
