// A component that draws design aids (debug lines) while debug drawing is on.
#pragma once

namespace engine::render {

// DebugDraw calls OnDrawGizmos once per frame on every active, enabled component that implements this,
// and only while debug drawing is switched on, so the hook costs nothing in normal play.
class IGizmoDrawer {
public:
    virtual ~IGizmoDrawer() = default;
    virtual void OnDrawGizmos() = 0;
};

}  // namespace engine::render
