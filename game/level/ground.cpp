// Standing on the nearest wall.
#include "game/level/ground.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"
#include "game/level/i_wall.h"
#include "game/level/layers.h"

namespace game::level {

// Turns an object so that it stands on a wall within one unit of it. Four rays go out in a fixed
// order and the first that meets a wall decides the angle, so in a corner with walls below and
// right the answer is 0, not 90. StandOnGroundAfterNextStep puts this off until physics has run,
// then applies it as a rotation about z.
float GetRotationToGround(engine::Vector3 position) {
    struct Probe {
        engine::Vector3 direction;
        float angle;
    };
    static constexpr Probe probes[] = {{{0, -1, 0}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 1, 0}, 180}};
    for (const Probe& p : probes) {
        engine::physics::RaycastHit hit;
        if (!engine::physics::Physics::Raycast(position, p.direction, hit, 1.0f, Layers::Masks::Default,
                                               engine::physics::QueryTriggerInteraction::Ignore))
            continue;
        // Only the ray's reported hit is looked at; if it is no wall, the next direction is tried.
        if (hit.rigidbody && hit.rigidbody->GetComponent<IWall>()) return p.angle;
    }
    return 0;
}

void StandOnGroundAfterNextStep(engine::Component& owner) {
    engine::Ref<engine::Component> self(&owner);
    engine::rx::AddTo(
        foundation::Executable::NextFixedAndRegularFrameSync(
            [self] {
                if (engine::Component* c = self.Get()) {
                    engine::Transform& t = c->GetTransform();
                    t.SetRotation(engine::Quaternion::Euler(0, 0, GetRotationToGround(t.Position())));
                }
            },
            owner),
        owner);
}

}  // namespace game::level
