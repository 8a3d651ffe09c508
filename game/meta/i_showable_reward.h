// A reward that can be shown as an icon and a text.
#pragma once

#include "game/meta/i_reward.h"
#include "game/meta/i_showable.h"

namespace game::meta {

class IShowableReward : public virtual IReward, public IShowable {};

}  // namespace game::meta
