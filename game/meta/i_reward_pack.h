// A reward made of other rewards.
#pragma once

#include <memory>
#include <vector>

#include "game/meta/i_reward.h"

namespace game::meta {

class IRewardPack : public virtual IReward {
public:
    virtual std::vector<std::shared_ptr<IReward>> Unpack() const = 0;
};

}  // namespace game::meta
