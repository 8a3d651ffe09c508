// The frame's debug lines in world space: recorded while debug drawing is on, for the renderer to draw.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine::render {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// One per engine, off by default: while off, Line records nothing and no gizmo hook runs. The list holds
// the lines of the current frame: it is emptied at the start of each frame, filled by any code during
// the frame and, in LateUpdate, by the OnDrawGizmos hooks of the components that implement IGizmoDrawer,
// and is read by whatever draws it (the render pass).
class DebugDraw final : public EngineService {
public:
    DebugDraw();
    ~DebugDraw() override;
    static DebugDraw& Current();

    bool Enabled() const { return _enabled; }
    // Switching off also drops the lines recorded so far.
    void SetEnabled(bool enabled);

    // The colour of lines drawn without one; white until set.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    void Line(Vector3 from, Vector3 to) { Line(from, to, _color); }
    void Line(Vector3 from, Vector3 to, Color color);

    const std::vector<DebugLine>& Lines() const { return _lines; }

private:
    void DrawGizmos();

    Engine& _engine;
    std::vector<int> _hooks;
    bool _enabled = false;
    Color _color = Color::White();
    std::vector<DebugLine> _lines;
};

}  // namespace engine::render
