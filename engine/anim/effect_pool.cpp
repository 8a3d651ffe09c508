// Effect instances spawned from templates, returned on time and reused.
#include "engine/anim/effect_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine::anim {

namespace {
// Absorbs rounding in the clock: a delay of 0.1f is about 1.5e-9 more than 0.1, and without this
// slack the return could slip to the next step.
constexpr double kTolerance = 1e-6;
}  // namespace

EffectPool::EffectPool() : _engine(&Engine::Current()) {
    // The hook captures `this`, so it must be removed before the pool goes. The engine is
    // remembered so that the removal reaches the one that holds the hook.
    _hook = _engine->AddHook(HookSlots::EffectReturns, [this] { Step(); });
}

EffectPool::~EffectPool() {
    _engine->RemoveHook(_hook);
}

EffectPool& EffectPool::Current() {
    return Engine::Current().Service<EffectPool>();
}

const EffectPool::Made* EffectPool::FindMade(const GameObject& instance) const {
    for (auto& m : _made)
        if (m.instance.Get() == &instance) return &m;
    return nullptr;
}

GameObject* EffectPool::Spawn(const assets::ObjectTemplate& effect, Vector3 position, Quaternion rotation) {
    GameObject* go = nullptr;
    auto& free = _free[effect.address];
    // Takes the most recently returned instance first and drops handles that are no longer usable
    // on the way.
    while (!free.empty() && !go) {
        Ref<GameObject> ref = free.back();
        free.pop_back();
        if (ref.IsUsable()) go = ref.Get();
    }
    if (!go) {
        // Records of dead instances are cleared only when a new one is about to be built, which
        // keeps the list from growing across scenes.
        std::erase_if(_made, [](const Made& m) { return !m.instance.IsAlive(); });
        if (!effect.build) return nullptr;
        go = effect.build(nullptr);
        if (!go) return nullptr;
        _made.push_back({Ref<GameObject>(go), effect.address});
    }
    // The pose is set before activation, so a reused instance does not become active at its old
    // place.
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(rotation);
    go->SetActive(true);
    return go;
}

void EffectPool::Return(GameObject& instance) {
    // Cancels delayed returns still waiting for this instance; otherwise one could deactivate it
    // after Spawn had handed it out again.
    std::erase_if(_pending, [&](const Pending& p) { return p.instance.Get() == &instance; });
    const Made* made = FindMade(instance);
    if (!made) {
        Object::Destroy(instance);
        return;
    }
    if (!instance.IsDestroyRequested()) {
        instance.SetActive(false);
        auto& free = _free[made->address];
        // Returning twice must not list the instance twice, or two Spawn calls would share one
        // object.
        if (std::find(free.begin(), free.end(), &instance) == free.end()) free.emplace_back(&instance);
    }
}

void EffectPool::Return(GameObject& instance, float seconds) {
    // Several delays for one instance may wait together; the earliest due wins, because Return
    // drops the rest.
    _pending.push_back({Ref<GameObject>(&instance), engine::Time::Elapsed() + seconds});
}

size_t EffectPool::FreeCount(const std::string& address) const {
    auto it = _free.find(address);
    if (it == _free.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const Ref<GameObject>& r) { return r.IsUsable(); }));
}

void EffectPool::Step() {
    const double now = engine::Time::Elapsed();
    // Due instances are collected first because Return itself erases from `_pending`, which must
    // not happen while this pass walks it.
    std::vector<Ref<GameObject>> due;
    std::erase_if(_pending, [&](const Pending& p) {
        if (!p.instance.IsAlive()) return true;
        if (p.dueAt <= now + kTolerance) {
            due.push_back(p.instance);
            return true;
        }
        return false;
    });
    for (auto& r : due)
        if (GameObject* go = r.Get()) Return(*go);
}

}  // namespace engine::anim
