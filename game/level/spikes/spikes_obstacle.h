// Static spikes: armed for one physics step when the hero comes to rest against them.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/rx/disposable.h"
#include "game/level/empty_content_data.h"
#include "game/level/i_freezable_object.h"
#include "game/level/spikes/base_spikes_obstacle.h"
#include "game/play/i_platform.h"

namespace game::level {

class SpikesObstacle : public BaseSpikesObstacle<EmptyContentData>,
                       public IFreezableObject,
                       public play::IPlatform {
public:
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

protected:
    // Whether the points are armed when nobody rests against them.
    virtual bool ArmedAtRest() const { return false; }
    void OnDestroy() override;

    engine::Ref<engine::GameObject> _freezeEffect;
    bool _isFreezing = false;
    engine::rx::DisposablePtr _restCheck;
};

}  // namespace game::level
