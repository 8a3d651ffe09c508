// Relays the trigger contacts of the object it is on, and switches its set of trigger colliders with itself.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace game::level {

// Passes trigger contacts on to subscribers together with itself, so one handler can serve several
// relays and tell them apart. Its own enabled state drives its colliders through
// SetTriggersEnabled.
class CustomTrigger final : public engine::Component {
public:
    // Replaces the whole set. Colliders of the earlier set keep the state they last had.
    void SetTriggers(std::vector<engine::Ref<engine::physics::Collider>> triggers);
    const std::vector<engine::Ref<engine::physics::Collider>>& Triggers() const { return _triggers; }

    engine::Event<CustomTrigger&, engine::physics::Collider&> IntersectionStart;
    engine::Event<CustomTrigger&, engine::physics::Collider&> IntersectionEnd;

    void OnEnable() override { SetTriggersEnabled(true); }
    void OnDisable() override { SetTriggersEnabled(false); }
    void OnTriggerEnter(engine::physics::Collider& other) override { IntersectionStart.Invoke(*this, other); }
    void OnTriggerExit(engine::physics::Collider& other) override { IntersectionEnd.Invoke(*this, other); }

private:
    void SetTriggersEnabled(bool enabled);
    // Each reference is checked before use, so an empty one does no harm.
    std::vector<engine::Ref<engine::physics::Collider>> _triggers;
};

}  // namespace game::level
