// Routes pointer presses, releases, clicks and drags to the topmost pointer target and its handlers.
#pragma once

#include <map>

#include "engine/core/engine.h"
#include "engine/platform/platform_event.h"
#include "engine/platform/pointer_event_data.h"

namespace engine::platform {

// A press goes to the topmost active, enabled IPointerTarget under the pointer; each kind of event goes
// to the nearest object, from the hit object up through its parents, that has an active, enabled
// handler for it. A target without handlers still blocks what lies below. A drag starts once the pointer
// has moved DragThreshold() pixels from the press; a drag cancels the click.
class EventSystem final : public EngineService {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    EventSystem();
    static EventSystem& Current();

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels > 0 ? pixels : 0; }

    // The topmost target under the position, or null.
    GameObject* Raycast(Vector2 screenPosition) const;
    // Called by the input service for each pointer event of the frame, in order.
    void Dispatch(const PlatformEvent& e);
    bool IsPointerPressed(int pointerId) const { return _pointers.count(pointerId) != 0; }

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press, click, drag;
        bool eligibleForClick = true;
    };
    float _dragThreshold = kDefaultDragThreshold;
    std::map<int, PointerState> _pointers;
};

}  // namespace engine::platform
