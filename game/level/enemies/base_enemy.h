// The common base of enemies: a number the hero either eats or loses; never blocking.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/composite_disposable.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/base_enemy_data.h"
#include "game/level/enemies/enemy_view_base.h"
#include "game/level/i_damage_source.h"

namespace game::level {

// Holds what enemies share: the damage they deal, whether they live, and the body, collider and
// view that Kill shuts down. SetParts hands over the parts first; a derived kind puts its
// subscriptions and loop cancellations into the shared disposables, so that both death and
// destruction end them.
template <class T>
class BaseEnemy : public BaseContentBehaviour<T>, public IDamageSource {
public:
    bool CanStealScore() const override { return true; }
    // Gives 0 as long as there is no record.
    int Damage() const override { return this->data ? this->data->Damage : 0; }
    bool CanDamaging(engine::Vector2 /*direction*/) const override { return true; }
    bool IsAlive() const { return _isAlive; }

    // Eaten: dead for good; every loop and subscription of the enemy ends.
    void Kill() override {
        // A second kill, say from two contacts in one step, must not replay the death effect.
        if (!_isAlive) return;
        _isAlive = false;
        if (auto* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
        if (auto* c = _collider.Get()) c->SetEnabled(false);
        _disposables->Dispose();
        // Comes after the disposal: the view ties its death timers to itself, not to these
        // disposables, so they still run.
        if (auto* v = _view.Get()) v->OnKill();
    }

    // Template wiring.
    void SetParts(engine::physics::Rigidbody& body, engine::physics::Collider& collider,
                  EnemyViewBase& view) {
        _rigidbody = &body;
        _collider = &collider;
        _view = &view;
    }
    EnemyViewBase* View() const { return _view.Get(); }

protected:
    void OnDestroy() override { _disposables->Dispose(); }

    engine::Ref<engine::physics::Rigidbody> _rigidbody;
    engine::Ref<engine::physics::Collider> _collider;
    engine::Ref<EnemyViewBase> _view;
    std::shared_ptr<engine::rx::CompositeDisposable> _disposables =
        std::make_shared<engine::rx::CompositeDisposable>();
    bool _isAlive = true;
};

}  // namespace game::level
