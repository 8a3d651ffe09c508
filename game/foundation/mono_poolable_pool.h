// A pool of template instances whose root component is told when it is spawned and despawned.
#pragma once

#include <deque>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/di/i_poolable.h"
#include "game/foundation/template_instance.h"

namespace game::foundation {

// Idle items wait, inactive, under the container: a new object "P: <template name>" under the pool root,
// or the pool root itself. Spawn hands out the oldest idle item (a new one when none is idle); items are
// held by weak handles, so one destroyed meanwhile is skipped. The pool does not check that a despawned
// item came from it.
template <class TMonoType>
class MonoPoolablePool {
    static_assert(std::is_base_of_v<engine::Component, TMonoType> &&
                      std::is_base_of_v<engine::di::IPoolable, TMonoType>,
                  "pool items are components that implement di::IPoolable");

public:
    MonoPoolablePool(engine::Transform& poolRoot, TemplatePtr objectTemplate, bool createContainer = true)
        : _template(std::move(objectTemplate)) {
        _poolRoot = RefTo(poolRoot);
        if (!createContainer) {
            _contaner = _poolRoot;
            return;
        }
        engine::GameObject* container =
            engine::GameObject::Create("P: " + TemplateName(*_template), &poolRoot);
        _contaner = RefTo(container->GetTransform());
    }

    // A new instance under the container, keeping the world pose the template gave it.
    TMonoType& Create() {
        TMonoType& item = InstantiateComponent<TMonoType>(_template, nullptr);
        item.GetTransform().SetParent(_contaner.Get(), true);
        return item;
    }

    void Prewarm(int count) {
        for (int i = 0; i < count; ++i) {
            TMonoType& item = Create();
            item.GetGameObject().SetActive(false);
            _items.emplace_back(&item);
        }
    }

    TMonoType& Spawn() {
        TMonoType* item = nullptr;
        while (!item && !_items.empty()) {
            item = _items.front().Get();
            _items.pop_front();
            if (item && (item->IsDestroyRequested() || item->GetGameObject().IsDestroyRequested()))
                item = nullptr;
        }
        if (!item) item = &Create();
        item->GetGameObject().SetActive(true);
        item->OnSpawned();
        return *item;
    }

    void Despawn(TMonoType& item) {
        item.OnDespawned();
        item.GetGameObject().SetActive(false);
        engine::Transform& t = item.GetTransform();
        engine::Transform* container = _contaner.Get();
        if (t.Parent() != container) t.SetParent(container, true);
        t.SetLocalPosition(engine::Vector3::Zero());
        _items.emplace_back(&item);
    }

    size_t IdleCount() const { return _items.size(); }
    engine::Transform* Container() const { return _contaner.Get(); }

private:
    static engine::Ref<engine::Transform> RefTo(engine::Transform& t) {
        return engine::Ref<engine::Transform>(t.GetGameObject().LifeHandle(), &t);
    }

    engine::Ref<engine::Transform> _poolRoot;
    TemplatePtr _template;
    engine::Ref<engine::Transform> _contaner;
    std::deque<engine::Ref<TMonoType>> _items;
};

}  // namespace game::foundation
