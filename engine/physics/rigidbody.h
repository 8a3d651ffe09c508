// A body: colliders on its object and below move with it. A kinematic body (the default) moves only when
// told: a move-position shows at once and the path from where it stood at the last physics step is swept
// at the next one. A dynamic body is moved by the world: its velocity, the gravity and the forces added to
// it, integrated on each physics step and swept like a move-position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::physics {

class PhysicsWorld;

// How AddForce and AddTorque act: spread over the next physics step, or as an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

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

    // Kinematic by default. A dynamic body (false) is integrated by the world; there is no collision
    // response: it passes through colliders, and its contacts and triggers are reported as for any mover.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    // World units per second in the plane; only a dynamic body moves by it.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    // Degrees per second about the view axis (counter-clockwise as seen by the cameras).
    float AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(float degreesPerSecond) { _angularVelocity = degreesPerSecond; }
    // Mass and rotational inertia; values that are not above zero are ignored. 1 and 1 until set.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Inertia() const { return _inertia; }
    void SetInertia(float inertia);
    // How much of the world's gravity (Physics::Gravity) acts on the body; 1 until set.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale) { _gravityScale = scale; }
    // Force: acts for the whole next step (velocity changes by force / mass × step). Impulse: the velocity
    // changes by impulse / mass at once. Ignored by a kinematic body.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The same for turning: torque / inertia in radians per second squared.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

    // The component as a body, or null.
    static Rigidbody* Of(Component& c) {
        return c.Role() == PhysicsRole::Body ? static_cast<Rigidbody*>(&c) : nullptr;
    }

private:
    friend class PhysicsWorld;
    // One step of a dynamic body: the step's constant acceleration (gravity and forces) moves it exactly,
    // as a ballistic path does; the forces are then spent.
    void Integrate(float dt, Vector2 gravity);

    PhysicsWorld* _world = nullptr;
    bool _registered = false;
    bool _isKinematic = true;
    bool _moved = false;   // moved by move-position since the last step
    Vector3 _sweepFrom{};  // where the sweep of the next step starts
    Vector2 _stepMove{};   // displacement swept in the current step

    Vector2 _velocity{};
    float _angularVelocity = 0;
    float _mass = 1;
    float _inertia = 1;
    float _gravityScale = 1;
    Vector2 _force{};   // added for the next step
    float _torque = 0;  // added for the next step
};

}  // namespace engine::physics
