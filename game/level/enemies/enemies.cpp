// Enemy behaviour: the patrol loop, the chase and the shooter's line of fire.
#include "game/level/enemies/enemies.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/waits.h"
#include "game/level/grid_behaviour.h"
#include "game/level/ground.h"
#include "game/level/level_behaviour.h"
#include "game/level/shooting/default_shooting.h"
#include "game/play/i_damageable.h"
#include "game/play/player_behaviour.h"

namespace game::level {

using engine::tasks::OperationCanceled;

// Gives each enemy kind its behaviour in its cell. An Init awaits the base Init before it reads
// the record, then fills the view and sets up its own work: patrol and chase run as cancellable
// tasks that hand points to an EnemyMover and wait for it, while the shooter is polled on physics
// steps. Freezing reaches the tasks only through the mover, whose pause keeps IsMove true and so
// holds the wait; the shooter checks the flag itself.
engine::tasks::Task<void> DefaultEnemy::Init(LevelBehaviour& level, GridBehaviour& grid,
                                             CellBehaviour& cell) {
    co_await BaseEnemy::Init(level, grid, cell);
    if (auto* v = _view.Get()) v->Assign(*data);
    StandOnGroundAfterNextStep(*this);
}

engine::tasks::Task<void> PatrolEnemy::Init(LevelBehaviour& level, GridBehaviour& g, CellBehaviour& cell) {
    co_await BaseEnemy::Init(level, g, cell);
    grid = &g;
    currentCell = &cell;
    if (auto* v = _view.Get()) v->Assign(*data);
    if (EnemyMover* m = movement.Get()) m->SetSpeed(data->Speed);
    direction = data->Direction();
    PatrolLoop(LoopToken()).Forget();
}

engine::tasks::Task<void> PatrolEnemy::PatrolLoop(engine::tasks::CancellationToken token) {
    engine::Ref<PatrolEnemy> self(this);
    // Pause and direction are read once, so later changes do not reach a running loop.
    const float pause = delay;
    const engine::Vector2 dir =
        direction == MovementDirection::Horizontal ? engine::Vector2{1, 0} : engine::Vector2{0, 1};
    try {
        for (;;) {
            GridBehaviour* g = grid.Get();
            CellBehaviour* from = currentCell.Get();
            EnemyMover* mover = movement.Get();
            if (!g || !from || !mover) co_return;
            CellBehaviour* next = g->GetTargetCell(*from, dir);
            // Getting its own cell back means the way along dir ends here, so the other way is
            // tried. In a row of cells 0 to 5 whose ends are the targets, a start at 2 gives the
            // stops 5, 0, 5 and so on.
            if (next == from) next = g->GetTargetCell(*from, -dir);
            if (next && next != from) {
                mover->Move(from->Position(), next->Position());
                // Set before the move ends: CurrentCell names the goal while the body is still on
                // its way, and the next round starts from it.
                currentCell = next;
                engine::Ref<EnemyMover> m(mover);
                {
                    auto wait = engine::tasks::WaitWhile([m] { return m && m->IsMove(); }, token);
                    co_await wait;
                }
            }
            {
                // Also reached when neither way leads on, which keeps the endless loop from
                // spinning without a wait.
                auto wait = engine::tasks::Delay(pause, token);
                co_await wait;
            }
        }
    } catch (const OperationCanceled&) {
    }
}

engine::tasks::Task<void> ChasingEnemy::Init(LevelBehaviour& level, GridBehaviour& grid,
                                             CellBehaviour& cell) {
    co_await BaseEnemy::Init(level, grid, cell);
    _position = cell.Position();
    if (auto* v = _view.Get()) v->Assign(*data);
    if (EnemyMover* m = _movement.Get()) m->SetSpeed(data->Speed());
    // Squared once here so the test below needs no root: a radius of 3 becomes 9, and a hero at
    // distance 2 gives 4, which is inside.
    _powRadius = data->Radius() * data->Radius();
    _player = level.Player();
    engine::Ref<ChasingEnemy> self(this);
    auto frames = std::make_shared<int>(0);
    _waitForPlayer = engine::rx::EveryUpdate().Subscribe([self, frames](const int64_t&) {
        ChasingEnemy* e = self.Get();
        if (!e || ++*frames % 2 != 0) return;
        play::PlayerBehaviour* hero = e->_player.Get();
        if (!hero) return;
        const engine::Vector3 p = hero->GetTransform().Position();
        if ((e->_position - p).SqrMagnitude() < e->_powRadius) {
            // The first sighting is queued before chasing starts, so the chase has a point to go
            // to.
            e->_path.push_back(p);
            e->StartChasing();
        }
    });
    _disposables->Add(_waitForPlayer);
}

void ChasingEnemy::StartChasing() {
    // Starting twice would run two Chase loops on one path and one mover.
    if (_chasing) return;
    _chasing = true;
    engine::Debug::Log("Player detected!");
    if (_waitForPlayer) _waitForPlayer->Dispose();
    engine::Ref<ChasingEnemy> self(this);
    auto frames = std::make_shared<int>(0);
    _disposables->Add(engine::rx::EveryUpdate().Subscribe([self, frames](const int64_t&) {
        ChasingEnemy* e = self.Get();
        if (!e || ++*frames % 3 != 0) return;
        play::PlayerBehaviour* hero = e->_player.Get();
        if (!hero) return;
        // A dead hero leaves no new points, but those already queued are still walked.
        if (play::IDamageable* d = hero->Damageable(); d && d->IsDead()) return;
        e->_path.push_back(hero->GetTransform().Position());
    }));
    Chase(LoopToken()).Forget();
}

engine::tasks::Task<void> ChasingEnemy::Chase(engine::tasks::CancellationToken token) {
    try {
        {
            // Points keep gathering during this delay, so the enemy then follows the hero's trail
            // from its start rather than cutting across.
            auto wait = engine::tasks::DelayMilliseconds(data->Delay(), false, token);
            co_await wait;
        }
        for (;;) {
            EnemyMover* mover = _movement.Get();
            if (!mover) co_return;
            engine::Ref<EnemyMover> m(mover);
            if (mover->IsMove()) {
                {
                    auto wait = engine::tasks::WaitWhile([m] { return m && m->IsMove(); }, token);
                    co_await wait;
                }
            } else if (!_path.empty()) {
                const engine::Vector3 to = _path.front();
                _path.pop_front();
                engine::Debug::Log("Moving to player!");
                // Starts at the body's real place. Points within 0.01 of it, as a hero standing
                // still leaves them, are used up without motion because Move ignores them.
                mover->Move(GetTransform().Position(), to);
                {
                    auto wait = engine::tasks::WaitWhile([m] { return m && m->IsMove(); }, token);
                    co_await wait;
                }
                _position = to;
            } else {
                for (int i = 0; i < 4; ++i) {
                    auto wait = engine::tasks::NextFrame(token);
                    co_await wait;
                }
            }
        }
    } catch (const OperationCanceled&) {
    }
}

engine::tasks::Task<void> ShooterEnemy::Init(LevelBehaviour& level, GridBehaviour& grid,
                                             CellBehaviour& cell) {
    co_await BaseEnemy::Init(level, grid, cell);
    if (auto* v = _view.Get()) v->Assign(*data);
    player = level.Player();
    currentCell = &cell;
    // Makes the first shot due at once when the hero enters a line.
    lastShootTime = FLT_MAX;
    if (shooting) {
        shooting->SetDamage(data->Damage);
        // Bullets belong to the level, so they go with it.
        if (auto* s = dynamic_cast<DefaultShooting*>(shooting.get())) s->SetParent(level.GetTransform());
    }
    targetCells.clear();
    const engine::Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The lines of fire are gathered once; the shooter's own cell is left out, so a hero standing
    // in it is not shot at.
    for (engine::Vector2 d : directions)
        for (CellBehaviour* c : grid.GetTargetCells(cell, d).ToVector())
            if (c && c != &cell) targetCells.emplace_back(c);
    engine::Ref<ShooterEnemy> self(this);
    _disposables->Add(engine::rx::EveryFixedUpdate().Subscribe([self](const int64_t&) {
        if (ShooterEnemy* e = self.Get()) e->UpdateShooting(e->Player());
    }));
}

play::PlayerBehaviour* ShooterEnemy::Player() const {
    return player.Get();
}

float ShooterEnemy::FireInterval() const {
    const float recorded = data ? data->FireInterval : 0;
    // An interval of 0 (the record's default) would fire on every physics step.
    if (!(recorded > 0)) return kDefaultFireInterval;
    // For example 0.05 is raised to 0.2, while 0.5 stays as it is.
    return std::max(recorded, kMinFireInterval);
}

void ShooterEnemy::UpdateShooting(play::PlayerBehaviour* target) {
    if (!target || _isFreezing) return;
    CellBehaviour* heroCell = target->CurrentCell();
    if (!heroCell) return;
    auto it = std::find_if(targetCells.begin(), targetCells.end(),
                           [&](const engine::Ref<CellBehaviour>& c) { return c.Get() == heroCell; });
    if (it == targetCells.end()) return;
    // The clock runs only while the hero is in line: leaving 0.4 s after a shot with an interval
    // of 1 leaves about 0.6 s to wait on return.
    if (lastShootTime > FireInterval()) {
        lastShootTime = 0;
        if (shooting && currentCell) shooting->Shoot(currentCell->Position(), heroCell->Position());
    }
    lastShootTime += engine::Time::FixedDeltaTime();
}

}  // namespace game::level
