// The two physics probes of a wall's neighbourhood: the side detector and the ground finder.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/level/i_secret_wall.h"
#include "game/level/walls/object_ground_checker.h"
#include "game/level/walls/wall_position_detector.h"

namespace game::level {

using engine::physics::Physics;
using engine::physics::QueryTriggerInteraction;
using engine::physics::RaycastHit;

// Casts short rays from a position to learn which of its four sides have a wall. A hit counts only
// if the collider's attached body has an IWall on its game object. The side detector gathers the
// sides without one as flags, while the ground finder returns the angle of the first side with
// one. The detector's rays also hit triggers; the finder's ignore them. This mask is static, so
// all detectors share it.
engine::LayerMask WallPositionDetector::Mask{1u};

namespace {
IWall* WallOf(const RaycastHit& hit) {
    engine::physics::Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
    return body ? body->GetGameObject().GetComponent<IWall>() : nullptr;
}
}  // namespace

WallEnvironmentPosition WallPositionDetector::GetPosition(engine::Vector3 origin) {
    _origin = origin;
    struct Side {
        engine::Vector3 direction;
        WallEnvironmentPosition flag;
    };
    static constexpr Side sides[] = {
        {{0, 1, 0}, WallEnvironmentPosition::EmptyTop},
        {{0, -1, 0}, WallEnvironmentPosition::EmptyBottom},
        {{-1, 0, 0}, WallEnvironmentPosition::EmptyLeft},
        {{1, 0, 0}, WallEnvironmentPosition::EmptyRight},
    };
    auto result = WallEnvironmentPosition::Around;
    for (const Side& side : sides) {
        RaycastHit hit;
        bool closed = false;
        if (Physics::Raycast(origin, side.direction, hit, RAY_LENGTH, Mask,
                             QueryTriggerInteraction::Collide)) {
            IWall* wall = WallOf(hit);
            // A null wall casts to null, so a hit on something else needs no separate branch and
            // leaves the side open.
            auto* secret = dynamic_cast<ISecretWall*>(wall);
            closed = wall && !(secret && secret->IsDestroyed());
        }
        // Top and left without a wall give 1 | 256 = 257.
        if (!closed) result = result | side.flag;
    }
    return result;
}

float ObjectGroundChecker::GetRotationToGround(engine::Vector3 position) {
    struct Side {
        engine::Vector3 direction;
        float angle;
    };
    // The order is the priority: with walls below and to the right, the one below wins and the
    // angle is 0.
    static constexpr Side sides[] = {{{0, -1, 0}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 1, 0}, 180}};
    for (const Side& side : sides) {
        RaycastHit hit;
        if (Physics::Raycast(position, side.direction, hit, RAY_LENGTH, Mask,
                             QueryTriggerInteraction::Ignore) &&
            WallOf(hit))
            return side.angle;
    }
    // No wall around gives the same angle as ground below.
    return 0;
}

}  // namespace game::level
