// The freeze: spikes, shooting walls and moving enemies of the level stop for 20 seconds.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/level/i_freezable_object.h"
#include "game/meta/boosters/timed_booster.h"

namespace game::meta {

class FreezeBooster final : public TimedBooster {
public:
    explicit FreezeBooster(float duration = 20);
    ~FreezeBooster() override;
    size_t FreezableCount() const { return _freezable.size(); }

protected:
    // Takes the freezable content the last availability check found (content that appears later is not
    // frozen).
    bool TakeTarget() override { return HasTarget(); }
    bool HasTarget() const override;
    void SwitchEffect(bool on) override;
    bool IsUsableHere() override;

private:
    std::vector<engine::Ref<level::IFreezableObject>> _freezable;
};

}  // namespace game::meta
