// Base of every screen, dialog and widget: shows and hides through its visibility component, tells its
// listeners, and gives its subclasses hooks for each.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/screens/views/i_view.h"
#include "game/screens/views/visibility_component.h"

namespace game::screens {

class ViewBase : public engine::Component, public IView {
public:
    engine::Event<> Shown;
    engine::Event<> Hiden;

    VisibilityComponent* GetVisibilityComponent() const { return _visibilityComponent.Get(); }
    void SetVisibilityComponent(VisibilityComponent* component) { _visibilityComponent = component; }

    // False without a visibility component.
    bool IsVisible() const final;
    int Order() const final;
    void SetOrder(int order) final;
    engine::Event<>& ShownEvent() final { return Shown; }
    engine::Event<>& HidenEvent() final { return Hiden; }
    // The component's Show, then OnShown, then Shown; again each time, whether shown already or not.
    void Show() final;
    // The component's Hide, then OnHiden, then Hiden.
    void Hide() final;
    // The component's Hide, then OnMinimized; no event.
    void Minimize() final;
    void Refresh() override {}
    void OnOverlap() override {}
    void MoveToFront() final;
    void MoveToBack() final;
    void SetContainer(engine::ui::RectNode& container) final;

    // The set-up a view gets when it is made: the visibility component already on the object, or a new
    // one (a canvas-group fade when the object has a canvas group, a canvas switch when it has a canvas,
    // else the object's active flag); then OnReset.
    void Reset();
    // Puts the animated form in place of a plain canvas or canvas-group visibility; others stay.
    void AddAnimation();
    // Replaces the visibility component by a canvas group and its visibility.
    void SwitchToCanvasGroup();

protected:
    virtual void OnShown() {}
    virtual void OnHiden() {}
    virtual void OnMinimized() {}
    virtual void OnReset() {}

private:
    // The component, or null after one error line: a view without one cannot show or hide.
    VisibilityComponent* Visibility();

    engine::Ref<VisibilityComponent> _visibilityComponent;
    bool _missingLogged = false;
};

}  // namespace game::screens
