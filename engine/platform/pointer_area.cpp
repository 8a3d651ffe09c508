// Hit test of a normalised screen area.
#include "engine/platform/pointer_area.h"

#include "engine/platform/event_system.h"
#include "engine/platform/screen.h"

namespace engine::platform {

// Pointer targets need the event system running.
void PointerArea::Awake() {
    EventSystem::Current();
}

bool PointerArea::PointerHitTest(Vector2 p) const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0 || h <= 0) return false;
    Vector2 n{p.x / w, p.y / h};
    // Closed on the far edges so a pointer on the last pixel row of a full-screen area still hits.
    return n.x >= _area.XMin() && n.x <= _area.XMax() && n.y >= _area.YMin() && n.y <= _area.YMax();
}

}  // namespace engine::platform
