// Base of scene objects and components: instance ids, names, deferred destruction, weak handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

namespace detail {
// Shared by an object and every Ref to it; the object clears `alive` when it is freed.
struct LifeState {
    bool alive = true;
    bool destroyRequested = false;
};
}  // namespace detail

// Objects come from the block pool: a level makes and frees them by the thousand.
class Object : public detail::PooledAllocation {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Marks a GameObject (with its children) or a Component for destruction at the end of the frame.
    // Null and already-marked objects are ignored.
    static void Destroy(Object* obj);
    static void Destroy(Object& obj) { Destroy(&obj); }

    // True once Destroy was called (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return _life->destroyRequested; }
    const std::shared_ptr<detail::LifeState>& LifeHandle() const { return _life; }

    // Runs fn once when the object is destroyed: for a component right after its OnDestroy, for a game
    // object after the OnDestroy of all its components. Added after that moment, fn runs at once. This is
    // how subscriptions and tasks owned by an object end with it while it still exists.
    void AddDestroyCallback(std::function<void()> fn);
    // True once the destroy callbacks have run (the object is about to be freed).
    bool DestroyCallbacksRan() const { return _destroyCallbacksRan; }

protected:
    explicit Object(std::string name);

private:
    friend class Engine;
    void RunDestroyCallbacks();

    int _instanceId;
    std::string _name;
    std::shared_ptr<detail::LifeState> _life;
    std::vector<std::function<void()>> _destroyCallbacks;
    bool _destroyCallbacksRan = false;
};

// Weak, checked handle to an object (or to an interface of one). Reads as null once the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _life(other.Life()), _ptr(other.Get()) {}
    // A handle to p that lives as long as the given life record: for a part of an object that is not an
    // Object itself (a transform and its GameObject's record).
    Ref(std::shared_ptr<detail::LifeState> life, T* p) : _life(std::move(life)), _ptr(p) {}

    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Alive and not marked for destruction.
    bool IsUsable() const { return Get() != nullptr && !_life->destroyRequested; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }
    const std::shared_ptr<detail::LifeState>& Life() const { return _life; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    void Reset(T* p) {
        _ptr = p;
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        if (o)
            _life = o->LifeHandle();
        else
            _ptr = nullptr;  // not an engine object: nothing to track
    }
    std::shared_ptr<detail::LifeState> _life;
    T* _ptr = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
