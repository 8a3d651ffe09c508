// A pressable interface element: click event, interactability, and a tint while pressed or disabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/platform/pointer_handlers.h"

namespace engine::ui {

class Graphic;

// A click is a press and a release over the button without a drag in between (the event system's
// rule). The button reacts only while IsInteractable(): its own flag and every canvas group above.
// The target graphic (by default the graphic on the same object) is tinted by the state's colour.
class Button : public Component,
               public platform::IPointerDownHandler,
               public platform::IPointerUpHandler,
               public platform::IPointerClickHandler {
public:
    // Raised by Press, which a click performs.
    Event<> onClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Active, enabled, its own flag set and allowed by the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* g);
    Color NormalColor() const { return _normal; }
    void SetNormalColor(Color c) { _normal = c; }
    Color PressedColor() const { return _pressedColor; }
    void SetPressedColor(Color c) { _pressedColor = c; }
    Color DisabledColor() const { return _disabled; }
    void SetDisabledColor(Color c) { _disabled = c; }
    bool IsPressed() const { return _pressing; }

    // The button's normal click: raises onClick when interactable. Subclasses that delay or animate the
    // click call it when the click is due.
    void Press();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
    void OnPointerClick(const platform::PointerEventData& data) override;

protected:
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressing = false;
    int _pointer = -1;
    Ref<Graphic> _target;
    Color _normal = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine::ui
