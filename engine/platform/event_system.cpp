// Pointer event routing: hit testing, handler lookup through the hierarchy, drag and click rules.
#include "engine/platform/event_system.h"

#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/platform/pointer_handlers.h"

namespace engine::platform {

namespace {

// Turns pointer events into handler calls. A press raycasts for the topmost target and fixes, per
// pointer id, which objects will get the press, click and drag; later moves and the release go to
// those objects, wherever the pointer is by then. The handler is looked up again at each send, so
// an object that was deactivated or asked to be destroyed in between gets nothing. Each handler
// call runs inside Engine::Guard.
template <class H>
H* HandlerOn(GameObject* go) {
    if (!go || go->IsDestroyRequested() || !go->ActiveInHierarchy()) return nullptr;
    for (auto& c : go->Components())
        if (auto* h = dynamic_cast<H*>(c.get()))
            if (c->Enabled() && !c->IsDestroyRequested()) return h;
    return nullptr;
}

// The object, from go up through its parents, that handles H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent())
        if (HandlerOn<H>(&t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

template <class H, class F>
void Send(const Ref<GameObject>& target, F&& call) {
    if (H* h = HandlerOn<H>(target.Get())) Engine::Guard([&] { call(*h); }, "pointer event");
}

}  // namespace

EventSystem::EventSystem() {
    Engine::Current().Service<InputSystem>();
}

EventSystem& EventSystem::Current() {
    return Engine::Current().Service<EventSystem>();
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    IPointerTarget* best = nullptr;
    int bestOrder = 0;
    for (auto* t : FindObjectsOfType<IPointerTarget>()) {
        if (!t->PointerHitTest(p)) continue;
        int order = t->PointerSortingOrder();
        // An equal order replaces the earlier find, so of two targets both at order 5 the later
        // one in the list wins.
        if (!best || order >= bestOrder) {
            best = t;
            bestOrder = order;
        }
    }
    if (!best) return nullptr;
    GameObject* hit = best->PointerHitObject(p);
    return hit ? hit : &dynamic_cast<Component*>(best)->GetGameObject();
}

void EventSystem::Dispatch(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    if (e.type == T::PointerDown) {
        if (_pointers.count(e.pointerId)) return;
        PointerState& s = _pointers[e.pointerId];
        s.data = {e.pointerId, e.position, Vector2::Zero(), e.position, false};
        GameObject* hit = Raycast(e.position);
        s.click = FindHandler<IPointerClickHandler>(hit);
        s.drag = FindHandler<IDragHandler>(hit);
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        // Without a down handler the click object stands in, so that it can still receive
        // OnPointerUp; the send below then finds no down handler on it and does nothing.
        s.press = down ? down : s.click.Get();
        PointerEventData d = s.data;
        Send<IPointerDownHandler>(s.press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        return;
    }
    auto it = _pointers.find(e.pointerId);
    if (it == _pointers.end()) return;
    PointerState& s = it->second;
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    if (e.type == T::PointerMove) {
        // With a threshold of 10, a press at (100, 100) and a move to (106, 108) is a distance of
        // exactly 10 and starts the drag; the same event then also sends the first OnDrag.
        if (!s.data.dragging && s.drag && (e.position - s.data.pressPosition).Magnitude() >= _dragThreshold) {
            s.data.dragging = true;
            s.eligibleForClick = false;
            PointerEventData d = s.data;
            Send<IBeginDragHandler>(s.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
        if (s.data.dragging) {
            PointerEventData d = s.data;
            Send<IDragHandler>(s.drag, [&](IDragHandler& h) { h.OnDrag(d); });
        }
        return;
    }
    if (e.type != T::PointerUp) return;
    // The state leaves the map before any release handler runs, so IsPointerPressed is already
    // false inside them and the pointer id is free for a new press.
    PointerState done = std::move(s);
    _pointers.erase(it);
    PointerEventData d = done.data;
    Send<IPointerUpHandler>(done.press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release to lead to the same click handler as the press, so letting go
    // elsewhere cancels it.
    if (done.eligibleForClick && done.click &&
        FindHandler<IPointerClickHandler>(Raycast(e.position)) == done.click.Get())
        Send<IPointerClickHandler>(done.click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (done.data.dragging) Send<IEndDragHandler>(done.drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace engine::platform
