// Showing, hiding and ordering a view, and choosing its visibility component.
#include "game/screens/views/view_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_node.h"
#include "game/screens/views/animated_canvas_group_visibility.h"
#include "game/screens/views/animated_canvas_visibility.h"
#include "game/screens/views/object_active_visibility.h"

namespace game::screens {

// Drives a view through whichever visibility component it holds, and picks or swaps that
// component. Show, Hide and Minimize fetch it here, change its state, then run the subclass hook
// and, except for Minimize, raise the event. Without a component they return early, so neither
// hook nor event runs. Ordering works on the sibling index instead and needs no component.
VisibilityComponent* ViewBase::Visibility() {
    VisibilityComponent* v = _visibilityComponent.Get();
    if (!v && !_missingLogged) {
        _missingLogged = true;
        engine::Debug::LogErrorFormat("[VIEW]: {} has no visibility component; it can neither show nor hide",
                                      GetGameObject().Name());
    }
    return v;
}

bool ViewBase::IsVisible() const {
    const VisibilityComponent* v = _visibilityComponent.Get();
    return v && v->IsVisible();
}

int ViewBase::Order() const {
    return GetTransform().GetSiblingIndex();
}

void ViewBase::SetOrder(int order) {
    GetTransform().SetSiblingIndex(order);
}

void ViewBase::Show() {
    VisibilityComponent* v = Visibility();
    if (!v) return;
    v->Show();
    OnShown();
    Shown.Invoke();
}

void ViewBase::Hide() {
    VisibilityComponent* v = Visibility();
    if (!v) return;
    // An animated component only starts its tween here, so OnHiden and Hiden can come while the
    // view is still fading or shrinking.
    v->Hide();
    OnHiden();
    Hiden.Invoke();
}

void ViewBase::Minimize() {
    VisibilityComponent* v = Visibility();
    if (!v) return;
    // Hiden stays silent, so a listener such as ViewSound plays nothing when a view is only
    // minimised.
    v->Hide();
    OnMinimized();
}

void ViewBase::MoveToFront() {
    GetTransform().SetAsLastSibling();
}

void ViewBase::MoveToBack() {
    GetTransform().SetAsFirstSibling();
}

void ViewBase::SetContainer(engine::ui::RectNode& container) {
    GetTransform().SetParent(&container.GetTransform(), false);
}

void ViewBase::Reset() {
    if (auto* existing = GetComponent<VisibilityComponent>()) {
        _visibilityComponent = existing;
    } else if (GetComponent<engine::ui::CanvasGroup>()) {
        auto* v = GetGameObject().AddComponent<CanvasGroupVisibility>();
        // The new component finds its canvas group in its own Reset; until then it has nothing to
        // switch.
        v->Reset();
        _visibilityComponent = v;
    } else if (GetComponent<engine::ui::Canvas>()) {
        auto* v = GetGameObject().AddComponent<CanvasVisibility>();
        v->Reset();
        _visibilityComponent = v;
    } else {
        _visibilityComponent = GetGameObject().AddComponent<ObjectActiveVisibility>();
    }
    OnReset();
}

void ViewBase::AddAnimation() {
    VisibilityComponent* current = _visibilityComponent.Get();
    if (dynamic_cast<CanvasVisibility*>(current)) {
        engine::Object::Destroy(current);
        // The new component starts with default settings and takes the canvas from this object, so
        // a canvas or settings given to the old one must be set again.
        auto* v = GetGameObject().AddComponent<AnimatedCanvasVisibility>();
        v->Reset();
        _visibilityComponent = v;
    } else if (dynamic_cast<CanvasGroupVisibility*>(current)) {
        engine::Object::Destroy(current);
        // It has no scale target yet, so it only fades until SetScaleTarget is called.
        auto* v = GetGameObject().AddComponent<AnimatedCanvasGroupVisibility>();
        v->Reset();
        _visibilityComponent = v;
    }
}

void ViewBase::SwitchToCanvasGroup() {
    if (VisibilityComponent* current = _visibilityComponent.Get()) engine::Object::Destroy(current);
    // The group must exist before the Reset below, which looks it up on this object.
    if (!GetComponent<engine::ui::CanvasGroup>()) GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    auto* v = GetGameObject().AddComponent<CanvasGroupVisibility>();
    v->Reset();
    _visibilityComponent = v;
}

}  // namespace game::screens
