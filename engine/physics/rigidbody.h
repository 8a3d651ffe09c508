// Kinematic body: colliders on its object and below move with it; move-position lands at the next physics
// step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::physics {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // The body's position: its object's world position. A move-position shows here only after the step.
    Vector3 Position() const;
    // Places the body at once (a teleport, not swept) and drops a pending move-position.
    void SetPosition(Vector3 position);
    // Moves the body at the next physics step; the path there is swept for trigger and contact tests.
    // A later call in the same step wins.
    void MovePosition(Vector3 position);
    bool HasPendingMove() const { return _hasTarget; }

    // Every body is kinematic; the flag is kept for callers that set it.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic) { _isKinematic = isKinematic; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    bool _registered = false;
    bool _isKinematic = true;
    bool _hasTarget = false;
    Vector3 _target{};
    Vector2 _stepMove{};  // displacement applied by move-position in the current step
};

}  // namespace engine::physics
