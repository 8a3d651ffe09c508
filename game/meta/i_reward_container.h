// Chooses a reward for a context.
#pragma once

#include <any>
#include <memory>

#include "game/meta/i_reward.h"

namespace game::meta {

class IRewardContainer {
public:
    virtual ~IRewardContainer() = default;
    virtual std::shared_ptr<IReward> GetReward(const std::any& context) const = 0;
};

}  // namespace game::meta
