// Sits on the hero's body and hands every damage operation to the hero's scores, so content that finds the
// body can hurt the hero.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/play/i_damageable.h"

namespace game::play {

// Passes each IDamageable call on to the object given through Assign and keeps no scores or death
// state of its own. While nothing is assigned, the queries answer with fallbacks and the commands
// do nothing, so callers need no check before they use it.
class DamageableProvider final : public engine::Component, public IDamageable {
public:
    void Assign(std::shared_ptr<IDamageable> damageable) { _damageable = std::move(damageable); }

    // The result is a reference, so the fallback has to be a member: a local property would be
    // gone as soon as the call returned.
    const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const override {
        return _damageable ? _damageable->Scores() : _none;
    }
    bool IsDead() const override { return _damageable && _damageable->IsDead(); }
    bool CanLoseScore() const override { return _damageable && _damageable->CanLoseScore(); }
    void Init(int startScores, engine::Ref<engine::Object> owner) override {
        if (_damageable) _damageable->Init(startScores, std::move(owner));
    }
    void ApplyDamage(level::IDamageSource* source) override {
        if (_damageable) _damageable->ApplyDamage(source);
    }
    engine::rx::Observable<level::DeathData> DeathAsObservable() const override {
        return _damageable ? _damageable->DeathAsObservable() : engine::rx::Observable<level::DeathData>();
    }
    engine::rx::Observable<int> ScoresAsObservable() const override {
        return _damageable ? _damageable->ScoresAsObservable() : engine::rx::Observable<int>();
    }

private:
    std::shared_ptr<IDamageable> _damageable;
    engine::rx::ReactiveProperty<int> _none{0};
};

}  // namespace game::play
