// Per-object composites of handles, disposed by the object's destroy callback.
#include "engine/rx/add_to.h"

#include <memory>
#include <unordered_map>

#include "engine/core/engine.h"

namespace engine::rx {

namespace {

// One composite per object that has handles tied to it, found again by instance id.
class ObjectDisposables final : public EngineService {
public:
    CompositeDisposable& For(Object& owner) {
        auto& slot = _byObject[owner.GetInstanceID()];
        if (!slot) {
            slot = std::make_shared<CompositeDisposable>();
            int id = owner.GetInstanceID();
            std::weak_ptr<CompositeDisposable> weak = slot;
            // Objects go before services, so `this` is still here when the callback runs.
            owner.AddDestroyCallback([this, id, weak] {
                auto composite = weak.lock();
                _byObject.erase(id);
                if (composite) composite->Dispose();
            });
        }
        return *slot;
    }

private:
    std::unordered_map<int, std::shared_ptr<CompositeDisposable>> _byObject;
};

void AddToObject(DisposablePtr handle, Object& owner) {
    if (!handle) return;
    if (owner.DestroyCallbacksRan()) {
        handle->Dispose();
        return;
    }
    Engine::Current().Service<ObjectDisposables>().For(owner).Add(std::move(handle));
}

}  // namespace

void AddTo(DisposablePtr handle, CompositeDisposable& owner) {
    owner.Add(std::move(handle));
}
void AddTo(DisposablePtr handle, Component& owner) {
    AddToObject(std::move(handle), owner);
}
void AddTo(DisposablePtr handle, GameObject& owner) {
    AddToObject(std::move(handle), owner);
}

}  // namespace engine::rx
