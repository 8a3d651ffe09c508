// Walks and axis queries over transforms.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game::foundation {

class TransformExtensions {
public:
    static std::vector<engine::Transform*> Children(const engine::Transform& transform);
    static std::vector<engine::Vector3> ChildrenAsPoints(const engine::Transform& transform);
    // forward, -forward, up, -up, right, -right.
    static std::array<engine::Vector3, 6> GetDirections(const engine::Transform& tr);
    // Of the six directions, the one with the smallest angle to refDirection (the first of equals).
    static engine::Vector3 GetAxisWithMinAngle(const engine::Transform& tr, engine::Vector3 refDirection);
    // Looks along transform − other, with up = d × (the axis of transform nearest to world up).
    static engine::Quaternion GetMiddleRelativeRotation(const engine::Transform& transform,
                                                        const engine::Transform& other);

    // Angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(engine::Vector3 from, engine::Vector3 to);
    // The rotation whose forward is `forward` and whose up is as near `up` as it can be.
    static engine::Quaternion LookRotation(engine::Vector3 forward, engine::Vector3 up);
};

}  // namespace game::foundation
