// Shows a view by making its canvas group opaque, interactable and catching pointers; hides it by making
// the group transparent, inert and letting pointers through.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/views/visibility_component.h"

namespace game::screens {

class CanvasGroupVisibility : public VisibilityComponent {
public:
    engine::ui::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    void SetCanvasGroup(engine::ui::CanvasGroup* group) { _canvasGroup = group; }
    // The canvas group on the object.
    virtual void Reset();

    // Any alpha above 0 counts as visible (a fade in or out is visible throughout).
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;

protected:
    // The plain show and hide, which the animated form applies when its fade ends.
    void ApplyShown();
    void ApplyHidden();

private:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace game::screens
