// The shooter wall's rhythm and its delayed shots.
#include "game/level/shooting/shooter_wall_obstacle.h"

#include <climits>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/rx/frame_streams.h"
#include "game/foundation/gizmos_utils.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/shooting/default_shooting.h"

namespace game::level {

// Fires from the wall towards a target cell found once in Init, using two per-frame subscriptions.
// The first runs UpdateShooting, which counts the interval and calls StartShot; the second, made
// by StartShot, counts the delay, fires and disposes itself. They meet in shootProcess, which is
// set while a shot is pending and holds back the next one.
void ShooterWallObstacle::SetShootingPivot(engine::Transform& pivot) {
    _shootingPivot = engine::Ref<engine::Transform>(pivot.GetGameObject().LifeHandle(), &pivot);
}

void ShooterWallObstacle::OnDrawGizmos() {
    if (engine::Transform* pivot = _shootingPivot.Get())
        foundation::GizmosUtils::DrawLine(pivot->Position(), pivot->Up(), engine::Color::Yellow(),
                                          kGizmoLineLength);
}

void ShooterWallObstacle::OnAssign(const std::shared_ptr<ShooterWallContentData>& /*record*/) {
    scoreRenderer.Hide();
}

engine::tasks::Task<void> ShooterWallObstacle::Init(LevelBehaviour& level, GridBehaviour& grid,
                                                    CellBehaviour& cell) {
    co_await BaseContentBehaviour::Init(level, grid, cell);
    currentCell = &cell;
    lastShootTime = 0;
    animationSpeed = kInitAnimationSpeed;
    if (shooting) {
        shooting->SetDamage(INT_MAX);
        // Bullets belong to the level, so they go with it.
        if (auto* s = dynamic_cast<DefaultShooting*>(shooting.get())) s->SetParent(level.GetTransform());
    }
    scoreRenderer.Hide();
    const engine::Vector3 up = GetTransform().Up();
    targetCell = grid.GetTargetCell(cell, {up.x, up.y});
    // Getting its own cell back means the wall has nowhere to shoot, so no rhythm is started.
    if (targetCell.Get() != &cell) {
        engine::Ref<ShooterWallObstacle> self(this);
        _rhythm = engine::rx::EveryUpdate().Subscribe([self](const int64_t&) {
            if (ShooterWallObstacle* w = self.Get()) w->UpdateShooting();
        });
    }
}

void ShooterWallObstacle::UpdateShooting() {
    // Leaving before time is added keeps the time already counted, so a thawed wall goes on from
    // where it stopped.
    if (!canShoot || !targetCell) return;
    // Time is added after this test. With an interval of 1.3 and frames of 0.5 the sum runs 0.5,
    // 1.0, 1.5, so the fourth update starts the first shot. That update then adds its own 0.5 to
    // the reset timer, so later shots start every third update.
    if (lastShootTime > data->ShootInterval) {
        // The timer is not reset here, so the overdue shot starts at the first update that finds
        // shootProcess empty.
        if (shootProcess) return;
        ++_shootTriggers;
        StartShot();
        lastShootTime = 0;
    }
    lastShootTime += engine::Time::DeltaTime();
}

void ShooterWallObstacle::StartShot() {
    engine::Ref<ShooterWallObstacle> self(this);
    // Each shot has its own counter, held by pointer because a lambda's by-value captures are
    // const inside its call.
    auto counter = std::make_shared<float>(0.0f);
    shootProcess = engine::rx::EveryUpdate().Subscribe([self, counter](const int64_t&) {
        ShooterWallObstacle* w = self.Get();
        if (!w) return;
        if (*counter >= w->_shootDelay) {
            CellBehaviour* target = w->targetCell.Get();
            engine::Transform* pivot = w->_shootingPivot.Get();
            if (w->shooting && target) {
                const engine::Vector3 from = pivot ? pivot->Position() : w->GetTransform().Position();
                // The end point lies half a unit past the target cell's position: for a cell at
                // (4, 2) and up (1, 0) the bullet flies to (4.5, 2).
                w->shooting->Shoot(from, target->Position() + w->GetTransform().Up() * 0.5f);
            }
            if (foundation::SoundEntry* sound = w->_shotSound.Get()) sound->Play();
            // Ending the shot disposes this very subscription: keep the handle alive through the call.
            engine::rx::DisposablePtr running = std::move(w->shootProcess);
            if (running) running->Dispose();
            return;
        }
        *counter += engine::Time::DeltaTime() * w->animationSpeed;
    });
}

void ShooterWallObstacle::SetFreezeState(bool freeze) {
    canShoot = !freeze;
    if (engine::GameObject* fx = _freezeEffect.Get()) fx->SetActive(freeze);
    // The speed scales the delay count in StartShot, so at 0 a shot already begun waits and goes
    // off after the thaw.
    animationSpeed = freeze ? 0.0f : 1.0f;
}

void ShooterWallObstacle::OnDestroy() {
    // Either handle may be empty: no shot may be pending, and a wall without a target has no
    // rhythm.
    if (shootProcess) shootProcess->Dispose();
    if (_rhythm) _rhythm->Dispose();
}

}  // namespace game::level
