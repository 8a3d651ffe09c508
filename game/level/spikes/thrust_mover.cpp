// Out-and-back thrust of a spikes part.
#include "game/level/spikes/thrust_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game::level {

// Moves a part out along an offset, holds it, then brings it back, with Update picking the phase
// from the time summed since Move. Setup has to come first, because it records the resting
// position that Place measures from. The trigger is enabled during the hold and disabled as the
// return starts. With the default times the phases end at 0.1, 0.5 and 0.7 seconds, so at 0.6 the
// part is half out.
void ThrustMover::Setup(engine::Transform& part, Settings settings, CustomTrigger* armed) {
    _part = engine::Ref<engine::Transform>(part.GetGameObject().LifeHandle(), &part);
    _settings = settings;
    _home = part.LocalPosition();
    _armed = armed;
}

void ThrustMover::Move(std::function<void()> onMoveBack) {
    if (_moving) return;
    _moving = true;
    _goingBack = false;
    _elapsed = 0;
    _onMoveBack = std::move(onMoveBack);
}

void ThrustMover::Place(float outness) {
    if (engine::Transform* t = _part.Get()) t->SetLocalPosition(_home + _settings.outOffset * outness);
}

void ThrustMover::Update() {
    if (!_moving) return;
    _elapsed += engine::Time::DeltaTime();
    const double out = _settings.outTime, hold = out + _settings.holdTime, back = hold + _settings.backTime;
    constexpr double tol = 1e-6;
    // An outTime of 0 fails this test at once, so the division below never sees a zero.
    if (_elapsed + tol < out) {
        Place(static_cast<float>(_elapsed / out));
        return;
    }
    if (_elapsed + tol < hold) {
        Place(1);
        if (CustomTrigger* t = _armed.Get()) t->SetEnabled(true);
        return;
    }
    // Entered once per move, even when a long frame jumps past the hold. _moving is still true
    // while the callback runs, so a Move called from inside it is ignored.
    if (!_goingBack) {
        _goingBack = true;
        if (CustomTrigger* t = _armed.Get()) t->SetEnabled(false);
        if (auto cb = std::move(_onMoveBack)) cb();
    }
    if (_elapsed + tol < back) {
        Place(static_cast<float>(1.0 - (_elapsed - hold) / _settings.backTime));
        return;
    }
    Place(0);
    _moving = false;
}

}  // namespace game::level
