// The two-step pop-in tween.
#include "game/screens/views/pop_in.h"

#include "engine/tween/tweens.h"

namespace game::screens {

using engine::tween::Tweens;

// Chains two scale tweens, the second started when the first completes: a duration of 0.55 gives
// 0.385 s up to the overshoot and 0.165 s back to 1.
void PopIn(engine::GameObject& target, engine::Vector3 from, float overshoot, float duration,
           engine::tween::Ease ease) {
    engine::Transform& t = target.GetTransform();
    // A tween left running would overwrite the starting scale set next.
    Tweens::Kill(t);
    t.SetLocalScale(from);
    engine::Ref<engine::GameObject> ref(&target);
    Tweens::Scale(t, overshoot, 0.7f * duration).SetEase(ease).OnComplete([ref, duration, ease] {
        if (engine::GameObject* go = ref.Get())
            Tweens::Scale(go->GetTransform(), 1, 0.3f * duration).SetEase(ease);
    });
}

}  // namespace game::screens
