// Instance ids and deferred destruction.
#include "engine/core/object.h"

#include <atomic>

#include "engine/core/engine.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object(std::string name)
    : _instanceId(++g_nextInstanceId),
      _name(std::move(name)),
      _life(std::allocate_shared<detail::LifeState>(detail::PoolAllocator<detail::LifeState>())) {}

Object::~Object() {
    // Every destruction path runs the callbacks before freeing; this only catches a path that did not.
    if (!_destroyCallbacksRan) RunDestroyCallbacks();
    _life->alive = false;
}

void Object::AddDestroyCallback(std::function<void()> fn) {
    if (!fn) return;
    if (_destroyCallbacksRan) {
        Engine::Guard(fn, "destroy callback");
        return;
    }
    _destroyCallbacks.push_back(std::move(fn));
}

void Object::RunDestroyCallbacks() {
    _destroyCallbacksRan = true;
    auto callbacks = std::move(_destroyCallbacks);
    _destroyCallbacks.clear();
    for (auto& fn : callbacks) Engine::Guard(fn, "destroy callback");
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->_life->destroyRequested) return;
    obj->_life->destroyRequested = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Children go with their parent; mark them now so they read as going.
        std::vector<Transform*> stack(go->GetTransform().Children().begin(),
                                      go->GetTransform().Children().end());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->GetGameObject().LifeHandle()->destroyRequested = true;
            for (Transform* c : t->Children()) stack.push_back(c);
        }
    }
    Engine::Current().RequestDestroy(*obj);
}

}  // namespace engine
