// Kinematic body: colliders on its object and below move with it. A move-position shows at once; the path
// from where the body stood at the last physics step is swept at the next one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::physics {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // The body's position: its object's world position.
    Vector3 Position() const;
    // Places the body at once (a teleport, not swept): the next step sweeps nothing before this point.
    void SetPosition(Vector3 position);
    // Moves the body at once; the next physics step sweeps its whole path since the last step (from where
    // it stood then to where it stands) for trigger and contact tests. Movers call it every frame.
    void MovePosition(Vector3 position);
    // Whether a move-position is waiting for the next step's sweep.
    bool HasPendingMove() const { return _moved; }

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
    bool _moved = false;   // moved by move-position since the last step
    Vector3 _sweepFrom{};  // where the sweep of the next step starts
    Vector2 _stepMove{};   // displacement swept in the current step
};

}  // namespace engine::physics
