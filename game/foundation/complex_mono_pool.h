// Pools of template instances by key, each made on the first spawn of its key.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "game/foundation/mono_poolable_pool.h"

namespace game::foundation {

// Every key's idle items wait directly under the one container.
template <class TKey, class KItem>
class ComplexMonoPool {
public:
    ComplexMonoPool(engine::Transform& container, std::function<TemplatePtr(const TKey&)> templateGetter)
        : _container(engine::Ref<engine::Transform>(container.GetGameObject().LifeHandle(), &container)),
          _templateGetter(std::move(templateGetter)) {}

    KItem& Spawn(const TKey& key) {
        auto it = _pools.find(key);
        if (it == _pools.end()) {
            engine::Transform* container = _container.Get();
            if (!container) throw std::logic_error("the pool's container is gone");
            it = _pools
                     .emplace(key, std::make_unique<MonoPoolablePool<KItem>>(*container, _templateGetter(key),
                                                                             false))
                     .first;
        }
        return it->second->Spawn();
    }

    // Throws std::logic_error when nothing was ever spawned under the key.
    void Despawn(const TKey& key, KItem& item) {
        auto it = _pools.find(key);
        if (it == _pools.end()) throw std::logic_error("This item didn't have been spawn from pool");
        it->second->Despawn(item);
    }

private:
    engine::Ref<engine::Transform> _container;
    std::function<TemplatePtr(const TKey&)> _templateGetter;
    std::map<TKey, std::unique_ptr<MonoPoolablePool<KItem>>> _pools;
};

}  // namespace game::foundation
