// A blocking wall tile with a turret firing fatal bullets along the line in front of it at a fixed rhythm.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/i_gizmo_drawer.h"
#include "engine/rx/disposable.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/i_freezable_object.h"
#include "game/level/i_shooting.h"
#include "game/level/i_wall.h"
#include "game/level/score_renderer.h"
#include "game/level/shooter_wall_content_data.h"

namespace game::level {

class ShooterWallObstacle : public BaseContentBehaviour<ShooterWallContentData>,
                            public IWall,
                            public IFreezableObject,
                            public engine::render::IGizmoDrawer {
public:
    // The turret's pace from the start of the level; a freeze ends at pace 1.
    static constexpr float kInitAnimationSpeed = 1.5f;
    // Length of the design-aid line of fire: across the whole grid.
    static constexpr float kGizmoLineLength = 64;

    bool IsBlock() const override { return true; }
    WallStyle Style() const override { return WallStyle::Default; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void SetFreezeState(bool freeze) override;
    // Design aid, while debug drawing is on: the line from the muzzle along its up axis.
    void OnDrawGizmos() override;

    // Template wiring.
    void SetShooting(std::shared_ptr<IShooting> s) { shooting = std::move(s); }
    void SetShootingPivot(engine::Transform& pivot);
    void SetFreezeEffect(engine::GameObject& effect) { _freezeEffect = &effect; }
    void SetScoreText(ScoreText& text) { scoreRenderer.SetText(text); }
    void SetShotSound(foundation::SoundEntry& sound) { _shotSound = &sound; }

    IShooting* Shooting() const { return shooting.get(); }
    CellBehaviour* TargetCell() const { return targetCell.Get(); }
    float AnimationSpeed() const { return animationSpeed; }
    bool IsShotRunning() const { return shootProcess != nullptr; }
    // How often the shot animation was set off.
    int ShootTriggers() const { return _shootTriggers; }

protected:
    void OnAssign(const std::shared_ptr<ShooterWallContentData>& record) override;
    void OnDestroy() override;

private:
    void UpdateShooting();
    void StartShot();

    std::shared_ptr<IShooting> shooting;
    engine::Ref<engine::Transform> _shootingPivot;
    engine::Ref<engine::GameObject> _freezeEffect;
    float _shootDelay = 1.0f;
    engine::Ref<foundation::SoundEntry> _shotSound;
    ScoreRenderer scoreRenderer;
    engine::Ref<CellBehaviour> currentCell;
    engine::Ref<CellBehaviour> targetCell;
    bool canShoot = true;
    float lastShootTime = 0;
    float animationSpeed = 1;
    engine::rx::DisposablePtr shootProcess;
    engine::rx::DisposablePtr _rhythm;
    int _shootTriggers = 0;
};

}  // namespace game::level
