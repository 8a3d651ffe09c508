// A booster with no effect in a level, whose states are set by hand: the screen gallery's sample data.
#pragma once

#include <optional>

#include "engine/rx/disposable.h"
#include "engine/tasks/completion_source.h"
#include "game/meta/boosters/booster.h"

namespace game::screens {

class SampleBooster final : public meta::Booster {
public:
    explicit SampleBooster(meta::BoosterID id, float duration = 5) : Booster(id), _duration(duration) {
        _isAvailable.SetValue(true);
    }
    ~SampleBooster() override { Dispose(); }

    void SetAvailable(bool available) { _isAvailable.SetValue(available); }
    // Shows the effect running at that share of its time, without a use.
    void ShowRunning(float progress) {
        _isActive.SetValue(true);
        _workProgress.SetValue(progress);
    }
    int Uses() const { return _uses; }

    // Runs for its duration of game time with its progress, unless it is running.
    engine::tasks::Task<void> Use() override;
    void Dispose() override;
    // Keeps the availability it was given.
    void CheckAvailability() override {}

private:
    void End();

    float _duration;
    int _uses = 0;
    engine::rx::DisposablePtr _progress;
    std::optional<engine::tasks::CompletionSource<void>> _ended;
};

}  // namespace game::screens
