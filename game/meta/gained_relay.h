// Re-raises one reward's Gained as another's for as long as it lives.
#pragma once

#include "game/meta/i_reward.h"

namespace game::meta {

// Scoped, so the relay ends also when the grant throws.
class GainedRelay {
public:
    GainedRelay(IReward& from, IReward& to)
        : _from(from), _id(from.Gained.Add([&to](IReward& r, const RewardGainResultPtr& res) {
              to.Gained.Invoke(r, res);
          })) {}
    GainedRelay(const GainedRelay&) = delete;
    GainedRelay& operator=(const GainedRelay&) = delete;
    ~GainedRelay() { _from.Gained.Remove(_id); }

private:
    IReward& _from;
    engine::EventHandlerId _id;
};

}  // namespace game::meta
