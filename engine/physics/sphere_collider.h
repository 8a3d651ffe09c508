// Circle collider (a sphere cut by the z = 0 plane).
#pragma once

#include "engine/physics/collider.h"

namespace engine::physics {

struct SphereColliderDef {
    Vector3 center{};
    float radius = 0.5f;
    bool isTrigger = false;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(SphereColliderDef def = {})
        : Collider(def.center, def.isTrigger), _radius(def.radius) {}

    // Local radius; the larger of the object's x and y scale applies.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    WorldShape ComputeWorldShape() const override;

private:
    float _radius;
};

}  // namespace engine::physics
