// Recording debug lines and running the gizmo hooks while debug drawing is on.
#include "engine/render/debug_draw.h"

#include "engine/core/component.h"
#include "engine/render/i_gizmo_drawer.h"

namespace engine::render {

DebugDraw::DebugDraw() : _engine(Engine::Current()) {
    _hooks.push_back(_engine.AddHook(Phase::Input, kClearOrder, [this] { _lines.clear(); }));
    _hooks.push_back(_engine.AddHook(Phase::LateUpdate, kGizmoOrder, [this] { DrawGizmos(); }));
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
    // Collected first: a hook that creates or destroys objects does not disturb the walk.
    std::vector<Ref<Component>> drawers;
    for (IGizmoDrawer* d : FindObjectsOfType<IGizmoDrawer>())
        if (auto* c = dynamic_cast<Component*>(d)) drawers.emplace_back(c);
    for (auto& ref : drawers) {
        Component* c = ref.Get();
        if (!c) continue;
        auto* drawer = dynamic_cast<IGizmoDrawer*>(c);
        // Each hook runs guarded, and the colour it leaves behind does not leak into the next one.
        const Color color = _color;
        Engine::Guard([drawer] { drawer->OnDrawGizmos(); }, "OnDrawGizmos");
        _color = color;
    }
}

}  // namespace engine::render
