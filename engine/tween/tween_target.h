// What a tween is bound to: it stops silently once that object is freed, and can be killed by it.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// An object (by its life handle) or a transform (of its game object). An unbound target never expires.
// Two targets match when they name the same object, or the same transform; a transform's tweens are
// also found by its game object's instance id.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Object& object);        // NOLINT: implicit on purpose, Kill(someComponent)
    TweenTarget(const Object* object);        // NOLINT
    TweenTarget(const Transform& transform);  // NOLINT
    TweenTarget(const Transform* transform);  // NOLINT
    template <class T>
    TweenTarget(const Ref<T>& ref) {  // NOLINT
        // A dead Ref still names its object through the shared life handle.
        _life = ref.Life();
        _key = _life.get();
        if (const T* p = ref.Get()) {
            const Object* o;
            if constexpr (std::is_base_of_v<Object, T>)
                o = p;
            else
                o = dynamic_cast<const Object*>(p);
            if (o) _instanceId = o->GetInstanceID();
        }
    }

    bool IsBound() const { return _life != nullptr; }
    // Unbound targets count as alive.
    bool IsAlive() const { return !_life || _life->alive; }
    int InstanceId() const { return _instanceId; }
    // True when both name the same bound object or transform.
    bool Matches(const TweenTarget& other) const { return _key && _key == other._key; }

private:
    std::shared_ptr<detail::LifeState> _life;
    const void* _key = nullptr;
    int _instanceId = 0;
};

}  // namespace engine::tween
