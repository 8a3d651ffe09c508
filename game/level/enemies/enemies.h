// The four enemy kinds: standing, patrolling, chasing and shooting.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/cancellation_token.h"
#include "game/level/enemies/base_enemy.h"
#include "game/level/enemies/enemy_mover.h"
#include "game/level/i_freezable_object.h"
#include "game/level/i_shooting.h"

namespace game::play {
// Defines what sets each enemy kind apart from the shared base, and the freezing that three of
// them add. The parts must be given first (SetMovement, SetShooting) and Init called after, since
// Init passes the speed or the damage on to them. From then on a kind runs by itself until Kill or
// destruction ends its subscriptions, and SetFreezeState halts it in between without ending its
// loop.
class PlayerBehaviour;
}

namespace game::level {

// Stands still, so it has neither a loop nor a freeze state.
class DefaultEnemy : public BaseEnemy<DefaultEnemyData> {
public:
    std::string Name() const override { return "default_enemy"; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
};

// Shared by the kinds the freeze booster stops: while frozen they cannot hurt, but can still be eaten.
template <class T>
class FreezableEnemy : public BaseEnemy<T>, public IFreezableObject {
public:
    bool CanDamaging(engine::Vector2 /*direction*/) const override { return !_isFreezing; }
    bool IsFreezing() const { return _isFreezing; }
    void SetFreezeState(bool freeze) override {
        // A dead enemy ignores the call, so a late freeze cannot show the effect again after Kill
        // has hidden it.
        if (!this->_isAlive) return;
        _isFreezing = freeze;
        OnFreeze(freeze);
        // Only this view type has a freeze look; with another view the enemy still freezes, just
        // unseen.
        if (auto* v = dynamic_cast<PatrolEnemyView*>(this->_view.Get()))
            freeze ? v->ShowFreezeEffect() : v->HideFreezeEffect();
    }

protected:
    // Kinds with a mover pause it here; the shooter keeps this empty one because it reads
    // _isFreezing on each step.
    virtual void OnFreeze(bool /*freeze*/) {}
    // A cancellation ended with the enemy's subscriptions (its death or its destruction).
    engine::tasks::CancellationToken LoopToken() {
        auto source = std::make_shared<engine::tasks::CancellationTokenSource>();
        // The callback keeps the source alive until the disposables go, and each call makes a
        // source of its own.
        this->_disposables->Add(engine::rx::Disposable::Create([source] { source->Cancel(); }));
        return source->Token();
    }
    bool _isFreezing = false;
};

class PatrolEnemy : public FreezableEnemy<PatrolEnemyData> {
public:
    std::string Name() const override { return "patrol_enemy"; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void SetMovement(EnemyMover& mover) { movement = &mover; }
    // The pause at each end of the line.
    void SetDelay(float seconds) { delay = seconds; }
    // During a move this is the goal cell, not the one the body is crossing.
    CellBehaviour* CurrentCell() const { return currentCell.Get(); }

protected:
    void OnFreeze(bool freeze) override {
        if (EnemyMover* m = movement.Get()) m->SetPause(freeze);
    }

private:
    engine::tasks::Task<void> PatrolLoop(engine::tasks::CancellationToken token);
    engine::Ref<EnemyMover> movement;
    float delay = 0.5f;
    MovementDirection direction = MovementDirection::Horizontal;
    engine::Ref<GridBehaviour> grid;
    engine::Ref<CellBehaviour> currentCell;
};

class ChasingEnemy : public FreezableEnemy<ChasingEnemyData> {
public:
    std::string Name() const override { return "chasing_enemy"; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void SetMovement(EnemyMover& mover) { _movement = &mover; }
    bool IsChasing() const { return _chasing; }

protected:
    void OnFreeze(bool freeze) override {
        if (EnemyMover* m = _movement.Get()) m->SetPause(freeze);
    }

private:
    void StartChasing();
    engine::tasks::Task<void> Chase(engine::tasks::CancellationToken token);
    engine::Ref<EnemyMover> _movement;
    engine::Vector3 _position{};
    // Hero positions in the order they were seen, taken from the front.
    std::deque<engine::Vector3> _path;
    float _powRadius = 0;
    engine::Ref<play::PlayerBehaviour> _player;
    // Kept apart from the other subscriptions because it must end when the chase starts, before
    // the enemy does.
    engine::rx::DisposablePtr _waitForPlayer;
    // Set once and not cleared, so a chase is not given up when the hero gets away.
    bool _chasing = false;
};

class ShooterEnemy : public FreezableEnemy<ShooterEnemyData> {
public:
    // Used when the record gives no interval (0 or less); shorter positive intervals are raised to the
    // minimum.
    static constexpr float kDefaultFireInterval = 1.0f;
    static constexpr float kMinFireInterval = 0.2f;

    std::string Name() const override { return "shooter_enemy"; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void SetShooting(std::shared_ptr<IShooting> s) { shooting = std::move(s); }
    IShooting* Shooting() const { return shooting.get(); }
    float FireInterval() const;
    play::PlayerBehaviour* Player() const;
    const std::vector<engine::Ref<CellBehaviour>>& TargetCells() const { return targetCells; }

private:
    void UpdateShooting(play::PlayerBehaviour* target);
    std::vector<engine::Ref<CellBehaviour>> targetCells;
    std::shared_ptr<IShooting> shooting;
    engine::Ref<play::PlayerBehaviour> player;
    engine::Ref<CellBehaviour> currentCell;
    // Seconds since the last shot, counted only while the hero is in line and the shooter is not
    // frozen.
    float lastShootTime = 0;
};

}  // namespace game::level
