// Behaviour attached to a GameObject, driven by the engine's lifecycle callbacks.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
namespace physics {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace physics

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its GameObject active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle. Awake: once, when first active. OnEnable/OnDisable: each time it becomes (in)active and
    // enabled. Start: once, before its first Update or FixedUpdate. OnDestroy: when freed at frame end.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics messages, sent to the collider's object and to its body's object.
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerStay(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    virtual void OnCollisionEnter(const physics::Collision& /*collision*/) {}
    virtual void OnCollisionExit(const physics::Collision& /*collision*/) {}

    // The per-frame callbacks and physics messages the engine calls on this component (see
    // FrameCallbacksOf).
    enum Callback : uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
        kCollisionEnter = 64,
        kCollisionExit = 128,
        kAllCallbacks = 255
    };
    uint8_t FrameCallbacks() const { return _callbacks; }

    // Whether this is a collider or a body, known without a cast: the physics world asks it of every
    // component of each object that moves.
    enum class PhysicsRole : uint8_t { None, Collider, Body };
    PhysicsRole Role() const { return _role; }

protected:
    Component();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    uint8_t _callbacks = kAllCallbacks;
    PhysicsRole _role = PhysicsRole::None;
    int _slots[4] = {-1, -1, -1, -1};  // places in the engine's per-callback lists
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;   // OnEnable ran and OnDisable has not
    int _liveIndex = -1;  // slot in the engine's list of live components
};

// The per-frame callbacks and physics messages a component type overrides: the engine calls only those,
// so an inert object costs nothing per frame or step. An override the engine cannot see (a private one)
// counts as overridden.
template <class T>
constexpr uint8_t FrameCallbacksOf() {
    using Empty = void (Component::*)();
    using Trigger = void (Component::*)(physics::Collider&);
    using Contact = void (Component::*)(const physics::Collision&);
    uint8_t callbacks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; })
        callbacks |= Component::kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; })
        callbacks |= Component::kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; })
        callbacks |= Component::kLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>; })
        callbacks |= Component::kTriggerEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Trigger>; })
        callbacks |= Component::kTriggerStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Trigger>; })
        callbacks |= Component::kTriggerExit;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), Contact>; })
        callbacks |= Component::kCollisionEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), Contact>; })
        callbacks |= Component::kCollisionExit;
    return callbacks;
}

template <class T>
constexpr Component::PhysicsRole PhysicsRoleOf() {
    if constexpr (std::is_base_of_v<physics::Collider, T>) return Component::PhysicsRole::Collider;
    if constexpr (std::is_base_of_v<physics::Rigidbody, T>) return Component::PhysicsRole::Body;
    return Component::PhysicsRole::None;
}

}  // namespace engine

// The member templates above need the whole GameObject; their definitions live with it.
#include "engine/core/game_object.h"  // IWYU pragma: export
