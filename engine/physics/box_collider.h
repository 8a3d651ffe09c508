// Axis-aligned box collider; a quarter turn of its object about z swaps the box's width and height.
#pragma once

#include "engine/physics/collider.h"

namespace engine::physics {

struct BoxColliderDef {
    Vector3 center{};
    Vector3 size{1, 1, 1};
    bool isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(BoxColliderDef def = {}) : Collider(def.center, def.isTrigger), _size(def.size) {}

    // Local size before the object's scale.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    // The bounding box of the scaled, rotated box: exact for turns by multiples of 90 degrees.
    WorldShape ComputeWorldShape() const override;

private:
    Vector3 _size;
};

}  // namespace engine::physics
