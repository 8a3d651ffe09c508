// The frame's debug lines in world space: recorded while debug drawing is on, and drawn over the world.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/key_code.h"

namespace engine::render {

class RenderSystem;
struct DrawList;

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// One per engine, off by default: while off, Line records nothing, no gizmo hook runs and nothing is drawn.
// The list holds the lines of the current frame: it is emptied at the start of each frame, filled by any
// code during the frame and, in LateUpdate, by the OnDrawGizmos hooks of the components that implement
// IGizmoDrawer, and drawn by a render pass over the world and under the interface, through the main
// camera.
class DebugDraw final : public EngineService {
public:
    // Between the world pass (RenderSystem::kWorldPassOrder) and the interface.
    static constexpr int kPassOrder = 50;
    // Drawn lines are this many pixels wide.
    static constexpr float kLineWidth = 2;

    DebugDraw();
    ~DebugDraw() override;
    static DebugDraw& Current();

    bool Enabled() const { return _enabled; }
    // Switching off also drops the lines recorded so far.
    void SetEnabled(bool enabled);
    // Each press of the key switches debug drawing on or off; None (the default) listens to no key.
    void SetToggleKey(platform::KeyCode key);
    platform::KeyCode ToggleKey() const { return _toggleKey; }

    // The colour of lines drawn without one; white until set.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    void Line(Vector3 from, Vector3 to) { Line(from, to, _color); }
    void Line(Vector3 from, Vector3 to, Color color);

    const std::vector<DebugLine>& Lines() const { return _lines; }

private:
    void DrawGizmos();
    // The render pass: each line as a thin quad in screen pixels, cut at the camera's near plane.
    void DrawLines(DrawList& out) const;

    Engine& _engine;
    RenderSystem& _render;  // made before this service, so it outlives it
    std::vector<int> _hooks;
    int _keyHook = 0;
    int _pass = 0;
    bool _enabled = false;
    platform::KeyCode _toggleKey = platform::KeyCode::None;
    Color _color = Color::White();
    std::vector<DebugLine> _lines;
};

}  // namespace engine::render
