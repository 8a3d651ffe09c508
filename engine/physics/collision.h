// What a contact message tells one side about the other.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

// Pointers are valid for the duration of the message.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its attached body, or null
    GameObject* gameObject = nullptr;  // its object
    Vector3 point;                     // a point where the two touch (z = 0); zero on exit
};

}  // namespace engine::physics
