// Static spikes: armed for one physics step when the hero comes to rest against them.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/i_gizmo_drawer.h"
#include "engine/rx/disposable.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_freezable_object.h"
#include "game/level/spikes/base_spikes_obstacle.h"
#include "game/play/i_platform.h"

namespace game::level {

class SpikesObstacle : public BaseSpikesObstacle<EmptyContentData>,
                       public IFreezableObject,
                       public play::IPlatform,
                       public engine::render::IGizmoDrawer {
public:
    // Length of the design-aid line of the spikes' axis: across the whole grid.
    static constexpr float GIZMOS_LINE_LENGTH = 64;

    std::string Name() const override { return "spikes"; }
    bool CanDamaging(engine::Vector2 direction) const override {
        return !_isFreezing && BaseSpikesObstacle::CanDamaging(direction);
    }
    void SetFreezeState(bool freeze) override;
    bool IsFreezing() const { return _isFreezing; }
    // Arms the points, and after the next physics step and frame puts them back as they rest.
    void OnStandUp(play::PlayerBehaviour& player) override;
    void OnLeaveBack(play::PlayerBehaviour& /*player*/) override {}
    void SetFreezeEffect(engine::GameObject* effect) { _freezeEffect = effect; }
    // Design aid, while debug drawing is on; static spikes draw nothing.
    void OnDrawGizmos() override {}

protected:
    // Whether the points are armed when nobody rests against them.
    virtual bool ArmedAtRest() const { return false; }
    void OnDestroy() override;

    engine::Ref<engine::GameObject> _freezeEffect;
    bool _isFreezing = false;
    engine::rx::DisposablePtr _restCheck;
};

}  // namespace game::level
