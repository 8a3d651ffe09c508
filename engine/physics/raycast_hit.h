// Result of a ray or sphere cast.
#pragma once

#include "engine/core/math.h"

namespace engine::physics {

class Collider;
class Rigidbody;

// Pointers are valid until the end of the frame at the latest; hold a Ref to keep them longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null
    Vector3 point;                   // on the collider's surface, z = 0
    Vector3 normal;                  // the surface normal there
    float distance = 0;              // along the cast from its origin
};

}  // namespace engine::physics
