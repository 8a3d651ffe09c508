// Base of the configured rewards made of other rewards.
#pragma once

#include "game/meta/i_reward_pack.h"

namespace game::meta {

class RewardPackAsset : public IRewardPack {};

}  // namespace game::meta
