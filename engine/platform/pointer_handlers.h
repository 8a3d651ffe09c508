// The interfaces a component implements to receive pointer events from the event system.
#pragma once

#include "engine/platform/pointer_event_data.h"

namespace engine {
class GameObject;
}

namespace engine::platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Something on screen that pointers can hit. Components implement it; the event system asks every
// active, enabled one and picks the topmost hit.
class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    virtual bool PointerHitTest(Vector2 screenPosition) const = 0;
    // Higher is on top; among equals the later object in its scene is on top.
    virtual int PointerSortingOrder() const = 0;
    // The object that was hit, where events start their search for handlers. A target that stands for a
    // whole tree of elements (an interface canvas) names the element; null means the target's own object.
    virtual GameObject* PointerHitObject(Vector2 /*screenPosition*/) const { return nullptr; }
};

}  // namespace engine::platform
