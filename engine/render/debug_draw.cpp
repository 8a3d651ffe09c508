// Recording debug lines and running the gizmo hooks while debug drawing is on.
#include "engine/render/debug_draw.h"

#include "engine/core/object.h"
#include "engine/render/i_gizmo_drawer.h"

namespace engine::render {

DebugDraw::DebugDraw() : _engine(Engine::Current()) {
    _hooks.push_back(_engine.AddHook(HookSlots::DebugLinesClear, [this] { _lines.clear(); }));
    _hooks.push_back(_engine.AddHook(HookSlots::DebugGizmos, [this] { DrawGizmos(); }));
}

DebugDraw::~DebugDraw() {
    for (int id : _hooks) _engine.RemoveHook(id);
}

DebugDraw& DebugDraw::Current() {
    return Engine::Current().Service<DebugDraw>();
}

void DebugDraw::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _lines.clear();
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
    if (_enabled) _lines.push_back({from, to, color});
}

void DebugDraw::DrawGizmos() {
    if (!_enabled) return;
    // Held by handles: a hook that creates or destroys objects does not disturb the walk.
    std::vector<Ref<IGizmoDrawer>> drawers;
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

}  // namespace engine::render
