// What a tween is bound to.
#include "engine/tween/tween_target.h"

#include "engine/core/game_object.h"

namespace engine::tween {

// Binds a tween to an object through its life handle, a key and an instance id. A transform takes
// life and id from its game object but uses its own address as the key.
TweenTarget::TweenTarget(const Object& object)
    : _life(object.LifeHandle()), _key(_life.get()), _instanceId(object.GetInstanceID()) {}

TweenTarget::TweenTarget(const Object* object) {
    if (object) *this = TweenTarget(*object);
}

TweenTarget::TweenTarget(const Transform& transform)
    : _life(transform.GetGameObject().LifeHandle()),
      _key(&transform),
      _instanceId(transform.GetGameObject().GetInstanceID()) {}

TweenTarget::TweenTarget(const Transform* transform) {
    if (transform) *this = TweenTarget(*transform);
}

}  // namespace engine::tween
