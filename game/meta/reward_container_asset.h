// Base of the configured choosers of a reward.
#pragma once

#include "game/meta/i_reward_container.h"

namespace game::meta {

class RewardContainerAsset : public IRewardContainer {};

}  // namespace game::meta
