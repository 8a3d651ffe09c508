// The context part shared by the gain results.
#pragma once

#include "game/meta/i_reward_gain_result.h"
#include "game/meta/i_rewards_context.h"

namespace game::meta {

class GainResultBase : public IRewardGainResult {
public:
    engine::Ref<IRewardsContext> Context() const override { return _context; }

protected:
    explicit GainResultBase(engine::Ref<IRewardsContext> context) : _context(std::move(context)) {}

private:
    engine::Ref<IRewardsContext> _context;
};

}  // namespace game::meta
