// The animated, delayed click.
#include "game/screens/animations/animated_button.h"

#include "engine/core/game_object.h"
#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"
#include "game/screens/animations/animation_ui_extension.h"

namespace game::screens {

// Splits a tap into an immediate part, onPreClick and the animation, and a delayed one, the real
// click. The _inAction flag spans the two and rejects taps in between.
IAnimation* AnimatedButton::Animation() const {
    return GetComponent<IAnimation>();
}

float AnimatedButton::Delay() const {
    IAnimation* animation = Animation();
    return animation ? animation->Duration() : AnimationUIExtension::DefaultDelay;
}

void AnimatedButton::OnPointerClick(const engine::platform::PointerEventData&) {
    if (!GetGameObject().ActiveInHierarchy() || !IsInteractable() || _inAction) return;
    // Set before onPreClick, so a handler that clicks the button again is ignored.
    _inAction = true;
    onPreClick.Invoke();
    if (IAnimation* animation = Animation()) animation->Play();
    engine::Ref<AnimatedButton> self(this);
    engine::rx::AddTo(foundation::Executable::Delay(
                          Delay(),
                          [self] {
                              if (!self) return;
                              // Lowered before Press, so click handlers see the button as free and
                              // a new tap is accepted even if this click is dropped.
                              self->_inAction = false;
                              self->Press();
                          },
                          true),
                      *this);
}

}  // namespace game::screens
