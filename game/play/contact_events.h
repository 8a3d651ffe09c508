// Turns the trigger-enter and collision-enter messages a body's object receives into events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace game::play {

class ContactEvents final : public engine::Component {
public:
    // The other side's object.
    engine::Event<engine::GameObject&> TriggerEntered;
    engine::Event<engine::GameObject&> CollisionEntered;

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
};

}  // namespace game::play
