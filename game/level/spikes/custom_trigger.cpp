// Trigger relay.
#include "game/level/spikes/custom_trigger.h"

namespace game::level {

// Takes over a new set of colliders and at once brings them to the relay's own state, skipping
// references that are empty.
void CustomTrigger::SetTriggers(std::vector<engine::Ref<engine::physics::Collider>> triggers) {
    _triggers = std::move(triggers);
    SetTriggersEnabled(IsActiveAndEnabled());
}

void CustomTrigger::SetTriggersEnabled(bool enabled) {
    for (auto& t : _triggers)
        if (engine::physics::Collider* c = t.Get()) c->SetEnabled(enabled);
}

}  // namespace game::level
