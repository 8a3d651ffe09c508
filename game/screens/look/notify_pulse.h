// Plays a short wiggle and swell of its target whenever its animator's "Notify" trigger is set.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace game::screens {

class NotifyPulse : public engine::Component {
public:
    static constexpr const char* kTrigger = "Notify";
    static constexpr float kDuration = 0.6f;

    void Set(engine::anim::Animator& animator, engine::GameObject& target) {
        _animator = &animator;
        _target = &target;
    }
    bool IsPlaying() const { return _pulse.IsActive(); }

    // Takes the trigger and plays (a pulse still running starts over).
    void Update() override;

private:
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::GameObject> _target;
    engine::tween::Sequence _pulse;
};

}  // namespace game::screens
