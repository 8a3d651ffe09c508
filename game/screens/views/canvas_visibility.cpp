// Visibility by a canvas's enabled flag.
#include "game/screens/views/canvas_visibility.h"

namespace game::screens {

// Maps visibility straight onto the enabled flag of one canvas, found by Reset on the same object.
// Without a canvas the view counts as hidden and Show and Hide do nothing.
void CanvasVisibility::Reset() {
    _canvas = GetComponent<engine::ui::Canvas>();
}

bool CanvasVisibility::IsVisible() const {
    const engine::ui::Canvas* canvas = _canvas.Get();
    return canvas && canvas->Enabled();
}

void CanvasVisibility::Show() {
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
}

void CanvasVisibility::Hide() {
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

}  // namespace game::screens
