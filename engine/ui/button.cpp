// Button presses, clicks and state tints.
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/platform/event_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Turns pointer events into a pressed state and clicks, and shows the state as a tint on the
// target graphic. State changes here end in ApplyTint, which picks the colour afresh from the
// current flags.
void Button::Awake() {
    if (!_target) _target = Ref<Graphic>(GetComponent<Graphic>());
    platform::EventSystem::Current();
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    _interactable = on;
    // Drops a held press, so enabling the button again does not show it as pressed.
    if (!on) _pressing = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::SetTargetGraphic(Graphic* g) {
    // White multiplies to no change, so the graphic given up does not keep this button's tint.
    if (Graphic* old = _target.Get(); old && old != g) old->SetTransitionTint(Color::White());
    _target = Ref<Graphic>(g);
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = _target.Get();
    if (!g) return;
    bool usable = _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
    // Disabled wins over pressed when a group blocks the button in mid-press.
    g->SetTransitionTint(!usable ? _disabled : _pressing ? _pressedColor : _normal);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    _pressing = false;
    ApplyTint();
}

// Canvas groups above may change their interactability at any time.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnPointerDown(const platform::PointerEventData& data) {
    // The first pointer owns the press; a second one is ignored until the first is released.
    if (!IsInteractable() || _pressing) return;
    _pressing = true;
    _pointer = data.pointerId;
    ApplyTint();
}

void Button::OnPointerUp(const platform::PointerEventData& data) {
    // Interactability is not asked, so a release still counts after a group was switched off.
    if (!_pressing || data.pointerId != _pointer) return;
    _pressing = false;
    ApplyTint();
}

void Button::OnPointerClick(const platform::PointerEventData&) {
    Press();
}

}  // namespace engine::ui
