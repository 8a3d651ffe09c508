// A reward of one resource pack.
#include "game/meta/resource_reward.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/math.h"
#include "game/meta/i_rewards_context.h"

namespace game::meta {

// Grants a resource pack, plain or multiplied, through the rewards context and then raises Gained.
// The whole-number Gain hands counts above 1 to the multiplier one, so a single context call
// covers them.
std::shared_ptr<ResourceReward> ResourceReward::Create(ResourcePack pack, Showable showable) {
    return std::make_shared<ResourceReward>(std::move(pack), std::move(showable));
}

RewardGainResultPtr ResourceReward::Gain(IRewardsContext& context, int count) {
    if (count > 1) return Gain(context, static_cast<float>(count));
    auto result = context.ProcessReward(*this, count);
    Gained.Invoke(*this, result);
    return result;
}

RewardGainResultPtr ResourceReward::Gain(IRewardsContext& context, float multiplier) {
    // A negative pack would make the grant take resources away.
    if (!(multiplier >= 0.0f))
        throw std::invalid_argument(
            fmt::format("ResourceReward {}: bad multiplier {}", _pack.ToString(), multiplier));
    ResourcePack multiplied = _pack;
    // A pack of 5 with multiplier 2.5 makes 12.5, granted as 12.
    multiplied.SetCount(engine::Mathf::RoundToInt(static_cast<float>(_pack.Count()) * multiplier));
    ResourceReward granted(std::move(multiplied), _viewData);
    auto result = context.ProcessReward(granted);
    // Listeners are passed this reward, whose pack still has the configured count, not the
    // multiplied copy.
    Gained.Invoke(*this, result);
    return result;
}

std::shared_ptr<const IShowable> ResourceReward::Snapshot() const {
    // Both lambdas hold copies, and the text is made now, so later changes to the reward do not
    // reach the result.
    return std::make_shared<const Showable>([view = _viewData] { return view.GetIcon(); },
                                            [text = GetInfo({})](const std::any&) { return text; });
}

}  // namespace game::meta
