// Base of the collider components: a shape on the object's layer, solid or a trigger, known to the world
// while the component is enabled and its object active.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/world_shape.h"

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) {
        _isTrigger = isTrigger;
        ShapeChanged();
    }
    // Offset of the shape in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    // The object's layer.
    int Layer() const;

    // Nearest enabled body on this object or an ancestor; null when the collider is static.
    Rigidbody* AttachedRigidbody() const;
    // The component as a collider, or null.
    static Collider* Of(Component& c) {
        return c.Role() == PhysicsRole::Collider ? static_cast<Collider*>(&c) : nullptr;
    }
    // Whether the world knows it now (enabled, object active, not freed).
    bool IsRegistered() const { return _proxy >= 0; }

    // The shape as placed by the current transforms.
    virtual WorldShape ComputeWorldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider(Vector3 center, bool isTrigger) : _center(center), _isTrigger(isTrigger) {}
    // Derived setters call this so the world re-reads the shape.
    void ShapeChanged();
    // Where the local centre lies in the world; a centre at the origin is the object's (cached) position,
    // which is the same point.
    static Vector2 CenterInWorld(const Transform& t, Vector3 center);

private:
    friend class PhysicsWorld;
    // The search up the hierarchy; the world answers for the colliders it knows.
    Rigidbody* FindAttachedRigidbody() const;
    Vector3 _center;
    bool _isTrigger;
    PhysicsWorld* _world = nullptr;
    int _proxy = -1;
};

}  // namespace engine::physics
