// Spikes that thrust out on a timer (a timeline played in a loop) or when a sensor feels the hero.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/playable_director.h"
#include "engine/core/game_object.h"
#include "engine/tasks/task.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/dynamic_spikes_data.h"
#include "game/level/i_freezable_object.h"
#include "game/level/spikes/base_spikes_obstacle.h"
#include "game/level/spikes/thrust_mover.h"

namespace game::level {

// Joins the damage rules of the spikes base with freezing and two ways of thrusting. The template
// wires in the timeline, the sensors with their movers, the effect and the sounds, and Init then
// starts the mode named by the data. Sensors must be added before Init, because it sets up just
// those it finds.
class DynamicSpikes : public BaseSpikesObstacle<DynamicSpikesData>, public IFreezableObject {
public:
    // The shortest pause between two timer thrusts.
    static constexpr float kMinLoopDelay = 1.4f;

    std::string Name() const override;
    // A freeze can stop the points while they are out and their trigger is enabled, so the flag is
    // tested as well as the trigger.
    bool CanDamaging(engine::Vector2 direction) const override {
        return !_isFreezing && BaseSpikesObstacle::CanDamaging(direction);
    }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void SetFreezeState(bool freeze) override;
    bool IsFreezing() const { return _isFreezing; }
    bool IsAnimate() const { return _isAnimate; }

    // Template wiring.
    void SetTimeline(engine::anim::PlayableDirector& director) { timeline = &director; }
    engine::anim::PlayableDirector* Timeline() const { return timeline.Get(); }
    void AddSensor(CustomTrigger& sensor, ThrustMover& mover);
    void SetFreezeEffect(engine::GameObject* effect) { _freezeEffect = effect; }
    void SetActionDelay(float seconds) { _actionDelay = seconds; }
    void SetSounds(foundation::SoundEntry& onPush, foundation::SoundEntry& onPull) {
        _onPushSound = &onPush;
        _onPullSound = &onPull;
    }

private:
    // Ends when the object is destroyed or when no timeline is found at the start of a round.
    engine::tasks::Task<void> TimerLoop();
    // The index is the sensor's place in _playerTriggers.
    engine::tasks::Task<void> React(size_t index);
    void CheckPlayer(CustomTrigger& trigger, engine::physics::Collider& collider);
    static void PlaySound(const engine::Ref<foundation::SoundEntry>& sound);

    std::vector<engine::Ref<ThrustMover>> _movers;
    std::vector<engine::Ref<CustomTrigger>> _playerTriggers;
    engine::Ref<engine::GameObject> _freezeEffect;
    engine::Ref<engine::anim::PlayableDirector> timeline;
    engine::Ref<foundation::SoundEntry> _onPushSound;
    engine::Ref<foundation::SoundEntry> _onPullSound;
    float _actionDelay = 0.4f;
    // Set from the start of a timeline thrust until it has rewound, including time spent frozen
    // half-way. CheckPlayer ignores contacts meanwhile.
    bool _isAnimate = false;
    float _startDelay = 0;
    // Holds the delay as the data gives it; TimerLoop applies the minimum.
    float _loopDelay = kMinLoopDelay;
    bool _isFreezing = false;
    bool _needPlayTimeline = false;
};

}  // namespace game::level
