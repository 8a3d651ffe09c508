// Visibility by a canvas group's alpha, interactability and pointer blocking.
#include "game/screens/views/canvas_group_visibility.h"

namespace game::screens {

// Drives a canvas group between two fixed states, shown and hidden, each setting alpha,
// interactability and pointer blocking together. Without a group the view counts as hidden and
// both changes do nothing.
void CanvasGroupVisibility::Reset() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

bool CanvasGroupVisibility::IsVisible() const {
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group && group->Alpha() > 0;
}

void CanvasGroupVisibility::ApplyShown() {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void CanvasGroupVisibility::ApplyHidden() {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

// ApplyShown is kept apart from this virtual method so that a subclass overriding Show can still
// set the plain state without calling itself.
void CanvasGroupVisibility::Show() {
    ApplyShown();
}

void CanvasGroupVisibility::Hide() {
    ApplyHidden();
}

}  // namespace game::screens
