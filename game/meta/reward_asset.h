// Base of the configured rewards: a reward that can be shown.
#pragma once

#include "game/meta/i_showable_reward.h"

namespace game::meta {

class RewardAsset : public IShowableReward {};

}  // namespace game::meta
