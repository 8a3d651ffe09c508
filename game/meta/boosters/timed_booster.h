// The pattern of the shield and the freeze: an effect switched on for a number of seconds of game time,
// with its progress reported and an early end by Dispose.
#pragma once

#include <optional>

#include "engine/rx/disposable.h"
#include "engine/tasks/completion_source.h"
#include "game/meta/boosters/booster.h"

namespace game::meta {

class TimedBooster : public Booster {
public:
    ~TimedBooster() override;
    float Duration() const { return _duration; }

    // Refused (the task ends at once, nothing changes) when the target is missing, the effect runs or the
    // booster is unavailable. Otherwise the effect runs for the duration; the task ends with it, also when
    // Dispose ends it early, so the next use is never held back by an effect already over.
    engine::tasks::Task<void> Use() override;
    // Ends a running effect at once.
    void Dispose() override;
    // Unavailable while locked or running.
    void CheckAvailability() override;
    bool CanBeUsed() const override { return HasTarget(); }

protected:
    TimedBooster(BoosterID id, float duration);
    // Finds what the effect works on in the current level; false when there is nothing.
    virtual bool TakeTarget() = 0;
    virtual bool HasTarget() const = 0;
    virtual void SwitchEffect(bool on) = 0;
    // Extra availability rule of the kind (the freeze needs freezable content).
    virtual bool IsUsableHere() { return true; }

private:
    void End();

    float _duration;
    engine::rx::DisposablePtr _cancelation;  // its first disposal ends the effect
    engine::rx::DisposablePtr _timer;
    engine::rx::DisposablePtr _progress;
    std::optional<engine::tasks::CompletionSource<void>> _ended;
};

}  // namespace game::meta
