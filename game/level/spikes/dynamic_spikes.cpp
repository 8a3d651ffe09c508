// Dynamic spikes: the timer loop, the sensor reaction and freezing.
#include "game/level/spikes/dynamic_spikes.h"

#include <algorithm>

#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "game/level/layers.h"

namespace game::level {

using engine::tasks::OperationCanceled;

// Runs dynamic spikes in one of two modes, which Init picks from the content data. In timer mode
// TimerLoop plays the timeline again and again; in trigger mode a sensor contact passes through
// CheckPlayer to React, which thrusts the mover paired with that sensor. SetFreezeState sets the
// flag that both coroutines check before a thrust, and pauses the timeline.
std::string DynamicSpikes::Name() const {
    switch (data ? data->ActionType : SpikesActionType::Timer) {
        case SpikesActionType::Timer:
            return "spikes_timer";
        case SpikesActionType::Trigger:
            return "spikes_trigger";
    }
    return "spikes_dynamic";
}

void DynamicSpikes::AddSensor(CustomTrigger& sensor, ThrustMover& mover) {
    // Both lists grow in the same call, so a sensor and its mover share an index. CheckPlayer
    // finds that index and React uses it.
    _playerTriggers.emplace_back(&sensor);
    _movers.emplace_back(&mover);
}

engine::tasks::Task<void> DynamicSpikes::Init(LevelBehaviour& level, GridBehaviour& grid,
                                              CellBehaviour& cell) {
    co_await BaseSpikesObstacle::Init(level, grid, cell);
    // The data is read without a null check, so it must be assigned by now.
    _startDelay = data->StartDelay;
    _loopDelay = data->LoopDelay;
    if (data->ActionType == SpikesActionType::Trigger) {
        engine::Ref<DynamicSpikes> self(this);
        for (auto& s : _playerTriggers)
            if (CustomTrigger* sensor = s.Get()) {
                sensor->SetEnabled(true);
                // The handler holds a Ref and not a bare this, so a contact after the spikes are
                // gone does nothing.
                sensor->IntersectionStart.Add([self](CustomTrigger& t, engine::physics::Collider& c) {
                    if (DynamicSpikes* d = self.Get()) d->CheckPlayer(t, c);
                });
            }
    } else if (data->ActionType == SpikesActionType::Timer) {
        for (auto& s : _playerTriggers)
            if (CustomTrigger* sensor = s.Get()) sensor->SetEnabled(false);
        // Not awaited: the loop has no regular end while the timeline exists, and Init would not
        // complete.
        TimerLoop().Forget();
    }
}

// Every wait carries the destroy token, so the loop unwinds with its object and never runs after it.
engine::tasks::Task<void> DynamicSpikes::TimerLoop() {
    const engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    engine::Ref<DynamicSpikes> self(this);
    // A loop delay of 0.5 is raised to 1.4, while 2 stays 2.
    const float pause = std::max(_loopDelay, kMinLoopDelay);
    try {
        {
            auto wait = engine::tasks::Delay(_startDelay, token);
            co_await wait;
        }
        for (;;) {
            // Catches a freeze that began during a delay, so no new thrust starts while frozen.
            if (_isFreezing) {
                auto wait = engine::tasks::WaitWhile([self] { return self && self->_isFreezing; }, token);
                co_await wait;
            }
            engine::anim::PlayableDirector* director = timeline.Get();
            if (!director) co_return;
            _isAnimate = true;
            PlaySound(_onPushSound);
            director->Play();
            engine::Ref<engine::anim::PlayableDirector> dir(director);
            // Complete means stopped and rewound; a freeze pauses it half-way, which is not complete.
            {
                auto wait = engine::tasks::WaitUntil(
                    [dir] {
                        // A thrust frozen at 0.3 s is paused with a time other than 0, so the loop
                        // keeps waiting here. A director that has gone also ends the wait, and the
                        // next round then leaves the loop.
                        return !dir || (dir->State() == engine::anim::PlayState::Paused && dir->Time() == 0);
                    },
                    token);
                co_await wait;
            }
            PlaySound(_onPullSound);
            _isAnimate = false;
            {
                // The pause counts from the end of the thrust. With the template's 0.7 s timeline
                // and a pause of 1.4 s, thrusts start about 2.1 s apart.
                auto wait = engine::tasks::Delay(pause, token);
                co_await wait;
            }
        }
    } catch (const OperationCanceled&) {
    }
}

void DynamicSpikes::CheckPlayer(CustomTrigger& trigger, engine::physics::Collider& collider) {
    if (collider.GetGameObject().Layer() != Layers::Player() || _isAnimate) return;
    auto it = std::find_if(_playerTriggers.begin(), _playerTriggers.end(),
                           [&](const engine::Ref<CustomTrigger>& r) { return r.Get() == &trigger; });
    // A relay that was not added through AddSensor has no mover to pick.
    if (it == _playerTriggers.end()) return;
    React(static_cast<size_t>(it - _playerTriggers.begin())).Forget();
}

engine::tasks::Task<void> DynamicSpikes::React(size_t index) {
    const engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    engine::Ref<DynamicSpikes> self(this);
    try {
        {
            // The sensor is not asked again after the delay, so the thrust comes even if the hero
            // has left by then.
            auto wait = engine::tasks::Delay(_actionDelay, token);
            co_await wait;
        }
        if (_isFreezing) {
            auto wait = engine::tasks::WaitWhile([self] { return self && self->_isFreezing; }, token);
            co_await wait;
        }
        if (index < _movers.size())
            if (ThrustMover* mover = _movers[index].Get()) {
                // The callback reaches the spikes through the Ref, since it may run after this
                // coroutine has ended.
                mover->Move([self] {
                    if (DynamicSpikes* d = self.Get()) PlaySound(d->_onPullSound);
                });
                PlaySound(_onPushSound);
            }
    } catch (const OperationCanceled&) {
    }
}

void DynamicSpikes::PlaySound(const engine::Ref<foundation::SoundEntry>& sound) {
    if (foundation::SoundEntry* s = sound.Get()) s->Play();
}

void DynamicSpikes::SetFreezeState(bool freeze) {
    _isFreezing = freeze;
    if (engine::GameObject* fx = _freezeEffect.Get()) fx->SetActive(freeze);
    engine::anim::PlayableDirector* director = timeline.Get();
    if (!director) return;
    if (freeze) {
        // Remembers whether a thrust was under way. A freeze during the loop's pause finds the
        // director not playing, so the thaw leaves it to the loop to start the next thrust.
        _needPlayTimeline = director->State() == engine::anim::PlayState::Playing;
        director->Pause();
    } else if (_needPlayTimeline) {
        // Cleared before resuming, so a repeated thaw does not start the timeline again.
        _needPlayTimeline = false;
        director->Play();
    }
}

}  // namespace game::level
