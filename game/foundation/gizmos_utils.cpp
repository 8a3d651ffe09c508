// Design-aid lines over the engine's debug-line list.
#include "game/foundation/gizmos_utils.h"

#include "engine/render/debug_draw.h"

namespace game::foundation {

namespace {
// Draws debug lines of a given length along a direction, with the coloured form wrapping the plain
// one. Directions no longer than this limit are skipped, since normalizing them would divide by
// almost nothing.
constexpr float kMinDirection = 1e-5f;
}

void GizmosUtils::DrawLine(engine::Vector3 origin, engine::Vector3 direction, float length) {
    auto& debug = engine::render::DebugDraw::Current();
    if (!debug.Enabled() || direction.Magnitude() <= kMinDirection) return;
    debug.Line(origin, origin + direction.Normalized() * length);
}

void GizmosUtils::DrawLine(engine::Vector3 origin, engine::Vector3 direction, engine::Color color,
                           float length) {
    auto& debug = engine::render::DebugDraw::Current();
    // The colour is shared state, so it is put back after the line.
    const engine::Color previous = debug.GetColor();
    debug.SetColor(color);
    DrawLine(origin, direction, length);
    debug.SetColor(previous);
}

}  // namespace game::foundation
