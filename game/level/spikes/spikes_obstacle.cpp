// Static spikes: freezing and the one-step arming of a rest.
#include "game/level/spikes/spikes_obstacle.h"

#include "game/foundation/executable.h"

namespace game::level {

void SpikesObstacle::SetFreezeState(bool freeze) {
    _isFreezing = freeze;
    if (engine::GameObject* fx = _freezeEffect.Get()) fx->SetActive(freeze);
}

void SpikesObstacle::OnStandUp(play::PlayerBehaviour& /*player*/) {
    SetDamageTriggerEnabled(true);
    if (_restCheck) _restCheck->Dispose();
    engine::Ref<SpikesObstacle> self(this);
    // Back to the resting state, not simply off: half spikes stay armed after a rest while frozen.
    _restCheck = foundation::Executable::NextFixedAndRegularFrameSync(
        [self] {
            if (SpikesObstacle* s = self.Get()) s->SetDamageTriggerEnabled(s->ArmedAtRest());
        },
        *this);
}

void SpikesObstacle::OnDestroy() {
    if (_restCheck) _restCheck->Dispose();
}

}  // namespace game::level
