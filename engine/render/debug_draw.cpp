// Recording debug lines, running the gizmo hooks and drawing the lines while debug drawing is on.
#include "engine/render/debug_draw.h"

#include "engine/core/object.h"
#include "engine/platform/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/i_gizmo_drawer.h"
#include "engine/render/render_system.h"

namespace engine::render {

// Collects world-space lines during a frame and turns them into screen-space quads in a render
// pass. One hook empties the list, another lets gizmo drawers add to it, and the pass reads it
// without changing it. The enabled flag gates recording, gizmos and drawing alike, and an optional
// key hook flips it.
DebugDraw::DebugDraw() : _engine(Engine::Current()), _render(_engine.Service<RenderSystem>()) {
    _hooks.push_back(_engine.AddHook(HookSlots::DebugLinesClear, [this] { _lines.clear(); }));
    _hooks.push_back(_engine.AddHook(HookSlots::DebugGizmos, [this] { DrawGizmos(); }));
    _pass = _render.AddPass(kPassOrder, [this](DrawList& out) { DrawLines(out); });
}

DebugDraw::~DebugDraw() {
    for (int id : _hooks) _engine.RemoveHook(id);
    // The key hook is kept apart from the others because it exists only while a key is set; 0
    // means there is none.
    if (_keyHook) _engine.RemoveHook(_keyHook);
    _render.RemovePass(_pass);
}

DebugDraw& DebugDraw::Current() {
    return Engine::Current().Service<DebugDraw>();
}

void DebugDraw::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _lines.clear();
}

void DebugDraw::SetToggleKey(platform::KeyCode key) {
    _toggleKey = key;
    if (key == platform::KeyCode::None) {
        if (_keyHook) _engine.RemoveHook(_keyHook);
        _keyHook = 0;
        return;
    }
    // An existing hook is enough when one key replaces another: it reads the key field at each
    // call, so it follows the change.
    if (_keyHook) return;
    auto& input = _engine.Service<platform::InputSystem>();
    _keyHook = _engine.AddHook(HookSlots::DebugDrawKey, [this, &input] {
        if (input.KeyDown(_toggleKey)) SetEnabled(!_enabled);
    });
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
    if (_enabled) _lines.push_back({from, to, color});
}

void DebugDraw::DrawGizmos() {
    if (!_enabled) return;
    // Held by handles: a hook that creates or destroys objects does not disturb the walk.
    std::vector<Ref<IGizmoDrawer>> drawers;
    // Handles are taken for the whole result before any hook runs; one whose object has since gone
    // reads as null below and is skipped.
    for (IGizmoDrawer* d : FindObjectsOfType<IGizmoDrawer>()) drawers.emplace_back(d);
    for (auto& ref : drawers) {
        IGizmoDrawer* drawer = ref.Get();
        if (!drawer) continue;
        // Each hook runs guarded, and the colour it leaves behind does not leak into the next one.
        const Color color = _color;
        Engine::Guard([drawer] { drawer->OnDrawGizmos(); }, "OnDrawGizmos");
        _color = color;
    }
}

void DebugDraw::DrawLines(DrawList& out) const {
    if (!_enabled || _lines.empty()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Camera::Projection view = camera->GetProjection(out.screenSize);
    // A view without area shows nothing, so no clip or triangles are emitted for it.
    if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) return;
    out.Clip(view.pixelRect);
    // An orthographic view cuts at depth 0 instead of at its near clip distance.
    const float nearPlane = view.orthographic ? 0.0f : view.nearClip;
    for (const DebugLine& line : _lines) {
        Vector3 a = line.from, b = line.to;
        const float da = view.WorldToScreen(a).z, db = view.WorldToScreen(b).z;
        // Once lines wholly in front of the plane are gone, at most one end needs cutting, and the
        // two depths differ, so the divisions below cannot be by zero. With the plane at 1 and
        // depths -1 and 3, the first end moves by 2/4, half way along.
        if (da < nearPlane && db < nearPlane) continue;
        // What lies behind the near plane would project mirrored: the line stops at the plane.
        if (da < nearPlane) a = a + (b - a) * ((nearPlane - da) / (db - da));
        if (db < nearPlane) b = b + (a - b) * ((nearPlane - db) / (da - db));
        const Vector2 sa = view.WorldToScreen(a).XY(), sb = view.WorldToScreen(b).XY();
        const Vector2 d = sb - sa;
        const float length = d.Magnitude();
        // A line seen end-on has no direction to widen across, and its length is a divisor below;
        // the negated test also drops a length that is not a number.
        if (!(length > 1e-3f)) continue;
        // Perpendicular to the line and half its width long: for d = (10, 0) it is (0, 1), which
        // makes the quad 2 pixels thick.
        const Vector2 side = Vector2{-d.y, d.x} * (kLineWidth / 2 / length);
        const DrawVertex v[4] = {{sa + side, line.color, {}},
                                 {sa - side, line.color, {}},
                                 {sb - side, line.color, {}},
                                 {sb + side, line.color, {}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        out.AddTriangles(nullptr, v, 4, kQuad, 6);
    }
    // The empty rectangle lifts the clip again, so later passes are not confined to this camera's
    // area.
    out.Clip({});
}

}  // namespace engine::render
