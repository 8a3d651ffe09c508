// A blocking tile that turns an arriving slide into a new direction.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_changeable_direction.h"

namespace game::level {

class RicochetObstacle : public BaseContentBehaviour<EmptyContentData>, public IChangeableDirection {
public:
    static int ricochet();

    RicochetObstacle() = default;
    // Each redirection's up axis is an arriving direction, its right axis the leaving one.
    RicochetObstacle(engine::anim::Animator* animator, std::vector<engine::Transform*> redirections);

    bool IsBlock() const override { return true; }
    CellBehaviour* Cell() const override { return _cell.Get(); }
    engine::Vector3 ChangeDirection(engine::Vector3 moveDirection) override;
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void OnTriggerEnter(engine::physics::Collider& other) override;

    engine::anim::Animator* GetAnimator() const { return animator.Get(); }
    foundation::SoundEntry* PushSound() const { return _pushSound.Get(); }
    void SetPushSound(foundation::SoundEntry* sound) { _pushSound = sound; }

protected:
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<foundation::SoundEntry> _pushSound;
    // Transforms of child objects, which live and die with the ricochet.
    std::vector<engine::Transform*> _redirections;
    engine::Ref<CellBehaviour> _cell;
    bool _initialised = false;
};

}  // namespace game::level
