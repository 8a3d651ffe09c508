// Contact messages as events.
#include "game/play/contact_events.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace game::play {

// Passes physics messages on as events carrying the other side's game object; a collision that has
// no object raises nothing.
void ContactEvents::OnTriggerEnter(engine::physics::Collider& other) {
    TriggerEntered(other.GetGameObject());
}

void ContactEvents::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.gameObject) CollisionEntered(*collision.gameObject);
}

}  // namespace game::play
