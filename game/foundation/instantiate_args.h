// Where a factory puts what it creates: a position, a rotation and a parent.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class GameObject;
}

namespace game::foundation {

struct InstantiateArgs {
    InstantiateArgs() = default;
    InstantiateArgs(engine::Vector3 position, engine::Quaternion rotation,
                    engine::Ref<engine::Transform> parent)
        : Position(position), Rotation(rotation), Parent(std::move(parent)) {}

    // Position zero, identity rotation, no parent.
    static InstantiateArgs Default() { return {}; }
    static InstantiateArgs Create(engine::Vector3 position) {
        return {position, engine::Quaternion::Identity(), {}};
    }
    static InstantiateArgs Create(engine::Vector3 position, engine::Quaternion rotation) {
        return {position, rotation, {}};
    }

    engine::Vector3 Position = engine::Vector3::Zero();
    engine::Quaternion Rotation = engine::Quaternion::Identity();
    // Held weakly: a parent destroyed before the instance is made leaves it at the scene root.
    engine::Ref<engine::Transform> Parent;
};

}  // namespace game::foundation
