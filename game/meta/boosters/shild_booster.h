// The shield: the hero cannot lose score for 20 seconds.
#pragma once

#include "engine/core/object.h"
#include "game/meta/boosters/timed_booster.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::meta {

class ShildBooster final : public TimedBooster {
public:
    explicit ShildBooster(float duration = 20);
    ~ShildBooster() override;

protected:
    bool TakeTarget() override;
    bool HasTarget() const override;
    void SwitchEffect(bool on) override;

private:
    engine::Ref<play::PlayerBehaviour> _player;
};

}  // namespace game::meta
