// The wheel of luck.
#include "game/meta/wheel/wheel_of_luck_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/data/date_time_ticks.h"
#include "game/data/db.h"
#include "game/meta/resource_reward.h"

namespace game::meta {

// Keeps one countdown that decides whether the wheel can be spun: GetData offers a spin only while
// it is idle, ResetTimer restarts it and stores the time, and SetDef resumes it from that stored
// time. SetDef has to run before ResetTimer, which reads the clock filled in here. Paying out is
// separate: ProcessRewards looks up a sector by index and leaves the countdown alone.
void WheelOfLuckController::SetDef(Def def) {
    _def = std::move(def);
    if (!_def.clock) _def.clock = std::make_shared<DeviceDateTimeService>();
    std::shared_ptr<data::User> user = data::Db::Instance().User();
    const int64_t last = user ? user->LastSpinTime() : 0;
    if (last <= 0) return;  // never spun: a spin is there
    const foundation::TimeSpan interval = Interval();
    // A restart time ahead of the clock counts as now, so the wait is never longer than the interval.
    const foundation::TimeSpan elapsed(std::max<int64_t>(0, _def.clock->Now() - last));
    // With the default half hour, a restart 10 minutes ago leaves 20 minutes to wait; from 30
    // minutes on nothing is started and the spin is there.
    if (elapsed < interval) _timer.Start(interval - elapsed);
}

void WheelOfLuckController::Inject(engine::di::Injector& in) {
    in(_rewardsContext);
}

foundation::TimeSpan WheelOfLuckController::Interval() const {
    return foundation::SecondsToTimeSpan(static_cast<double>(_def.hoursInterval) * 3600.0);
}

WheelOfLuckData WheelOfLuckController::GetData() const {
    if (!_def.config) throw std::logic_error("WheelOfLuckController: no wheel configuration");
    return WheelOfLuckData::Create(*_def.config, _timer.IsRuning() ? 0 : 1);
}

void WheelOfLuckController::ResetTimer() {
    // Without a user the countdown still runs, but no time is stored for a later SetDef to resume
    // from.
    if (std::shared_ptr<data::User> user = data::Db::Instance().User())
        user->SetLastSpinTime(_def.clock->Now());
    _timer.Start(Interval());
    (void)data::Db::Instance().Save();
}

void WheelOfLuckController::AddSpin(int) {
    // Spins do not pile up: a call while the countdown is idle changes nothing, and GetData
    // reports at most one.
    if (_timer.IsRuning()) _timer.Complete();
}

void WheelOfLuckController::ProcessRewards(int rewardIndex, engine::Vector3) {
    if (!_def.config || !_def.viewDataConfig)
        throw std::logic_error("WheelOfLuckController: no wheel or resource view configuration");
    const auto& packs = _def.config->Packs();
    if (rewardIndex < 0 || static_cast<size_t>(rewardIndex) >= packs.size())
        throw std::out_of_range(fmt::format("The wheel has no sector {}", rewardIndex));
    // A missing context is only logged, so the caller gets no exception although the prize is not
    // granted.
    if (!_rewardsContext) {
        engine::Debug::LogError("WheelOfLuckController: no rewards context; the prize was not given");
        return;
    }
    const ResourcePack& pack = packs[static_cast<size_t>(rewardIndex)];
    const ResourceViewData& view = _def.viewDataConfig->GetViewData(pack.Resource().ID());
    auto reward = ResourceReward::Create(pack, Showable(view.GetIconNow(), view.Name()));
    _rewardsContext->ProcessReward(*reward);
}

void WheelOfLuckController::OnDestroy() {
    _timer.Dispose();
}

}  // namespace game::meta
