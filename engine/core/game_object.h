// Scene object: name, activity, layer, tag, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    using ComponentList =
        std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>>;

    // Creates an active object in the parent's scene, or in the active scene when there is no parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // First live object with this name in the loaded scenes (active ones only), or null.
    static GameObject* Find(std::string_view name);
    // Makes `count` children of parent at once, each an active object carrying a new T, as Create(name(i),
    // &parent), SetLocalPosition(localPosition(i)) and AddComponent<T>() would one by one (Awake and
    // OnEnable in creation order), but the lists they join grow once and no object looks for watchers or
    // children it cannot have yet. For what a level makes by the thousand.
    template <class T, class NameFn, class PositionFn>
    static std::vector<T*> CreateMany(Transform& parent, size_t count, NameFn&& name,
                                      PositionFn&& localPosition);
    // The same, handing each new component to made(i, component) as soon as its object is whole, while
    // its memory is still in the cache (a caller that walks the batch afterwards reads it all back).
    template <class T, class NameFn, class PositionFn, class MadeFn>
    static void CreateMany(Transform& parent, size_t count, NameFn&& name, PositionFn&& localPosition,
                           MadeFn&& made);

    ~GameObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const { return _layer; }
    // Systems that watch the transform (the physics world) take a fresh look at a changed layer.
    void SetLayer(int layer) {
        if (_layer == layer) return;
        _layer = layer;
        _transform.NotifyWatchers();
    }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Creates, attaches, runs Awake (when active) and OnEnable (when active and enabled).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        std::unique_ptr<Component> c = MakeComponent<T>(std::forward<A>(args)...);
        T* raw = static_cast<T*>(c.get());
        Attach(std::move(c));
        return raw;
    }

    // Accepts derived types and interfaces. Components marked for destruction still count until freed.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const ComponentList& Components() const { return _components; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    template <class T, class... A>
    static std::unique_ptr<Component> MakeComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        static_cast<Component*>(c.get())->_callbacks = FrameCallbacksOf<T>();
        static_cast<Component*>(c.get())->_role = PhysicsRoleOf<T>();
        return c;
    }
    // Room in the parent's scene, its child list and the engine's component lists for count more.
    static void ReserveChildren(Transform& parent, size_t count, size_t componentsEach);
    // A new active child at a local position, placed as SetParent(parent, false) would place it.
    static GameObject* CreateChild(std::string name, Transform& parent, Vector3 localPosition);
    // Brings components in line with the activity in the hierarchy (Awake, OnEnable, OnDisable).
    void RefreshActivity();
    // The same for this object's own components only.
    void RefreshComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Counts every change of an object's own activity or of a parent link: while it stands still, no
    // object's activity in the hierarchy has changed.
    static inline uint64_t s_hierarchyEdits = 0;

    Transform _transform;
    Scene* _scene;
    int _sceneIndex = -1;  // slot in the scene's object list
    bool _activeSelf = true;
    int _layer = 0;
    std::string _tag = "Untagged";
    ComponentList _components;
};

template <class T, class NameFn, class PositionFn, class MadeFn>
void GameObject::CreateMany(Transform& parent, size_t count, NameFn&& name, PositionFn&& localPosition,
                            MadeFn&& made) {
    ReserveChildren(parent, count, 1);
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = CreateChild(name(i), parent, localPosition(i));
        std::unique_ptr<Component> c = MakeComponent<T>();
        T* component = static_cast<T*>(c.get());
        go->Attach(std::move(c));
        made(i, *component);
    }
}

template <class T, class NameFn, class PositionFn>
std::vector<T*> GameObject::CreateMany(Transform& parent, size_t count, NameFn&& name,
                                       PositionFn&& localPosition) {
    std::vector<T*> all;
    all.reserve(count);
    CreateMany<T>(parent, count, name, localPosition,
                  [&all](size_t, T& component) { all.push_back(&component); });
    return all;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
