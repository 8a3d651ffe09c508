// The hero's score: what a contact with a damage source does to it, death at zero, and the saved scores for
// undo.
#pragma once

#include <memory>
#include <stack>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/subject.h"
#include "game/play/i_damageable.h"
#include "game/play/i_state.h"
#include "game/play/i_stopable.h"

namespace game::play {

class PlayerScores final : public IDamageable,
                           public IState,
                           public IStopable,
                           public engine::rx::IDisposable {
public:
    // What the hero's template sets.
    struct Def {
        engine::Ref<engine::physics::Rigidbody> rigidbody;  // contacts and position are watched
        engine::Ref<engine::physics::Collider> frame;       // the hit collider, off while dead
        engine::LayerMask collisionLayers = engine::LayerMask::All();
    };

    PlayerScores() = default;
    explicit PlayerScores(Def def) : _def(std::move(def)) {}
    // The subscriptions capture the scores, so they end with them at the latest.
    ~PlayerScores() override { Dispose(); }
    PlayerScores(const PlayerScores&) = delete;
    PlayerScores& operator=(const PlayerScores&) = delete;
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    // IDamageable
    const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const override { return *scores; }
    bool IsDead() const override { return isDead; }
    bool CanLoseScore() const override { return !IsInivincible; }
    void Init(int startScores, engine::Ref<engine::Object> owner) override;
    void ApplyDamage(level::IDamageSource* source) override { ApplyDamageInternal(source); }
    engine::rx::Observable<level::DeathData> DeathAsObservable() const override {
        return death.AsObservable();
    }
    engine::rx::Observable<int> ScoresAsObservable() const override { return scores->AsObservable(); }

    // IState
    void Save() override;
    // Back to the last saved score (when any); in every case alive again with the hit collider on.
    void Undo() override;

    // IStopable: contacts are ignored while stopped.
    void Stop() override { isStopped = true; }
    void Resume() override { isStopped = false; }

    void Dispose() override;
    bool IsDisposed() const override { return _disposables.IsDisposed(); }

    void AddScores(int value);
    // Direction of travel since the last frame (zero while standing).
    engine::Vector2 MoveDirection() const { return moveDirection; }
    size_t SavedCount() const { return scoresStates.size(); }
    // A handle to these scores as an interface, living as long as the owner.
    engine::Ref<IDamageable> AsRef(const engine::Object& owner) {
        return engine::Ref<IDamageable>(owner.LifeHandle(), this);
    }

    bool IsInivincible = false;

private:
    void UpdateMoveDirection();
    engine::Vector2 DirectionAtContact() const;
    void Collision(engine::GameObject& other);
    void ApplyDamageInternal(level::IDamageSource* source);
    void SetFrameEnabled(bool enabled);

    Def _def;
    std::unique_ptr<engine::rx::ReactiveProperty<int>> scores =
        std::make_unique<engine::rx::ReactiveProperty<int>>(0);
    engine::Ref<engine::Object> owner;
    engine::rx::Subject<level::DeathData> death;
    std::stack<int> scoresStates;
    bool isDead = false;
    bool isStopped = false;
    engine::Vector3 lastPosition;
    engine::Vector2 moveDirection;
    engine::rx::CompositeDisposable _disposables;
    // Objects the hit collider overlapped when it came back on: their fresh enter is the contact that
    // already killed the hero, so it is not counted again.
    std::vector<engine::Ref<engine::GameObject>> _overlappedOnRevive;
    engine::rx::DisposablePtr _reviveWindow;
};

}  // namespace game::play
