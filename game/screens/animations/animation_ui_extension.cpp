// The after-the-animation click listener.
#include "game/screens/animations/animation_ui_extension.h"

#include "engine/core/game_object.h"
#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"
#include "game/screens/animations/i_animation.h"

namespace game::screens {

// Defers a plain button's click action by the length of its animation. The listener looks the
// animation up on each click, so one added or changed later counts. Nothing blocks repeated
// clicks: two taps during one animation run the action twice.
engine::rx::DisposablePtr AnimationUIExtension::OnAnimationEndClick(engine::ui::Button& button,
                                                                    std::function<void()> action) {
    engine::Ref<engine::ui::Button> ref(&button);
    const engine::EventHandlerId id = button.onClick.Add([ref, action] {
        engine::ui::Button* b = ref.Get();
        if (!b) return;
        IAnimation* animation = b->GetComponent<IAnimation>();
        const float delay = animation ? animation->Duration() : DefaultDelay;
        engine::rx::AddTo(foundation::Executable::Delay(delay, action, true), *b);
    });
    // Disposing stops future clicks only; a delay already started belongs to the button and still
    // runs its action.
    return engine::rx::Disposable::Create([ref, id] {
        if (engine::ui::Button* b = ref.Get()) b->onClick.Remove(id);
    });
}

}  // namespace game::screens
