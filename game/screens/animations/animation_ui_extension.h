// Acting on a plain button's click only once its press animation is over.
#pragma once

#include <functional>

#include "engine/rx/disposable.h"
#include "engine/ui/button.h"

namespace game::screens {

struct AnimationUIExtension {
    static constexpr float DefaultDelay = 0.25f;

    // On each click, runs action after the duration of the button's animation (DefaultDelay without one)
    // of real time; never once the button is gone. Disposing removes the listener.
    static engine::rx::DisposablePtr OnAnimationEndClick(engine::ui::Button& button,
                                                         std::function<void()> action);
};

}  // namespace game::screens
