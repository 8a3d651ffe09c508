// The wheel of luck of the main menu: one free spin every half hour of device time, and the prize of a
// sector granted to the menu's rewards context.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/di/container.h"
#include "game/foundation/timer.h"
#include "game/meta/i_rewards_context.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/shop/i_data_time_service.h"
#include "game/meta/wheel/wheel_of_luck_data.h"

namespace game::meta {

class WheelOfLuckController final : public engine::Component {
public:
    struct Def {
        float hoursInterval = 0.5f;
        std::shared_ptr<WheelOfLuckConfig> config;
        std::shared_ptr<ResourcesViewDataConfig> viewDataConfig;
        // The device clock when none is given.
        std::shared_ptr<IDataTimeService> clock;
    };
    // Takes the settings and picks the countdown up from the saved time of the last restart: what is left
    // of the interval since then, never more than the interval (a clock set back), none when it is over.
    void SetDef(Def def);
    // The menu's rewards context.
    void Inject(engine::di::Injector& in);
    void SetRewardsContext(std::shared_ptr<IRewardsContext> context) { _rewardsContext = std::move(context); }

    foundation::Timer& Timer() { return _timer; }
    // One spin while the countdown is idle, none while it runs.
    WheelOfLuckData GetData() const;
    // Saves now as the restart time, starts the countdown and starts a save.
    void ResetTimer();
    // A spin is available now (the count is not used).
    void AddSpin(int spinCount);
    // Grants the prize of the sector once; std::out_of_range for a sector that is not there.
    void ProcessRewards(int rewardIndex, engine::Vector3 screenPosition);

    void OnDestroy() override;

private:
    foundation::TimeSpan Interval() const;

    Def _def;
    std::shared_ptr<IRewardsContext> _rewardsContext;
    foundation::Timer _timer{engine::rx::Scheduler::MainThreadIgnoreTimeScale};
};

}  // namespace game::meta
