// Runs the game scene around each loaded level: points the camera at the hero, resets the revives and the
// level's haul, turns the finish into a won level, a near-death warning into slow motion and a death into a
// pause, an undo and a revive or a lost level; publishes the level's end, carries out what follows it, and
// grants the game scene's rewards.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"
#include "game/data/level.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/level/level_completed_data.h"
#include "game/meta/i_rewards_context.h"
#include "game/play/i_level_end_handler.h"

namespace game::level {
class LevelBehaviour;
struct DeathData;
struct GonnaDieData;
struct ResourceCollectedEvent;
}  // namespace game::level
namespace game::meta {
class BoostersController;
class CoinsBooster;
class IReadOnlyResourcePack;
class ResourceTemplate;
class ResourcesConfig;
class ResourcesController;
class ResourcesRewardsContext;
class ResourcesViewDataConfig;
}  // namespace game::meta
namespace game::foundation {
class SoundEntry;
}

namespace game::play {

class CameraController;
class LevelProgress;
class PlayerBehaviour;
class ReviveController;

class GameController final : public foundation::DisposableBehaviour,
                             public engine::di::IInjectable,
                             public meta::IRewardsContext {
public:
    static constexpr float kDeathPause = 1.5f;  // seconds of game time before the undo and the revive
    static constexpr float kWarningTimeScale = 0.15f;
    static constexpr float kWarningSlowDuration = 1.0f;
    static constexpr float kWarningTransition = 0.1f;

    // Where the level stands, for the screens and the headless account.
    enum class LevelState { Loading, Playing, Dying, Won, Lost };

    // The scene's collaborators, then everything the controller listens to.
    void Inject(engine::di::Injector& in) override;

    void PlayNextLevel();
    // Counts the restart, then loads the level again.
    void RestartLevel();
    // A level still running saves the balance and reports the leave first.
    void BackToMainMenu();
    // The answer to every ended level; the last one wins, held weakly.
    void Assign(engine::Ref<ILevelEndHandler> handler);

    meta::RewardGainResultPtr ProcessReward(meta::IReward& reward) override;
    meta::RewardGainResultPtr ProcessReward(meta::IReward& reward, int count) override;
    void AddResourceToUser(const meta::IReadOnlyResourcePack& pack);
    void AddResourceToUser(const meta::ResourceTemplate& resource, int amount);

    CameraController* Camera() const;
    const engine::rx::IReadOnlyReactiveProperty<LevelState>& State() const { return _state; }
    int DeathsCount() const { return _deathsCount; }
    int RestartsCount() const { return _restartsCount; }
    // Levels that ended in this scene, won and lost; revives granted in this level (free and offered).
    int LevelsWon() const { return _levelsWon; }
    int LevelsLost() const { return _levelsLost; }
    int Revives() const { return _revives; }

    engine::Event<> PlayerRevived;
    engine::Event<int> LevelRestarded;

    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(std::shared_ptr<data::Level> level, level::LevelBehaviour& levelController);
    void OnFinishReached(PlayerBehaviour& player);
    void FireLevelCompleted(const level::LevelCompletedData& data);
    void OnPlayerGonnaDie(const level::GonnaDieData& data);
    void OnPlyerDeath(const level::DeathData& data);
    engine::tasks::Task<void> HandleDeath(engine::Ref<engine::Object> owner, uint64_t epoch);
    void RevivePlayer(PlayerBehaviour& hero);
    void OnTimeNormolized();
    void OnResourceCollected(const level::ResourceCollectedEvent& event);
    engine::tasks::Task<void> AskWhatFollows(level::LevelCompletedData data, uint64_t epoch);
    // Anything that leaves the level: a death being handled or a pending answer no longer applies.
    void LeaveLevel();
    PlayerBehaviour* Hero() const;
    level::LevelCompletedData MakeCompletedData(bool success, engine::Ref<PlayerBehaviour> player) const;
    int LevelNumber() const;

    engine::Ref<CameraController> _camera;
    std::shared_ptr<meta::ResourcesConfig> _resourcesConfig;
    std::shared_ptr<meta::ResourcesController> _resources;
    std::shared_ptr<meta::ResourcesViewDataConfig> _resourcesViewData;
    std::shared_ptr<meta::BoostersController> _boostersController;
    std::shared_ptr<meta::CoinsBooster> _coinsBooster;
    std::shared_ptr<LevelProgress> _levelProgress;
    std::shared_ptr<ReviveController> _revive;
    std::shared_ptr<meta::ResourcesRewardsContext> _rewards;
    engine::Ref<foundation::SoundEntry> _onLevelStartSound;
    engine::Ref<ILevelEndHandler> _levelEndHandler;

    engine::Ref<level::LevelBehaviour> _levelController;
    engine::rx::DisposablePtr _finishSubscription;
    int _restartsCount = 0;
    int _deathsCount = 0;
    bool _isGameCompleted = false;
    bool _isHandlingDeath = false;
    // A warning slowed time and turned the camera to the hero; no death has followed yet.
    bool _isWarned = false;
    // Counts every level load and every request to leave the level, so that work begun for one level
    // (the pause after a death, the question after the end) finds out it no longer applies.
    uint64_t _levelEpoch = 0;
    int _levelsWon = 0, _levelsLost = 0, _revives = 0;
    engine::rx::ReactiveProperty<LevelState> _state{LevelState::Loading};
};

const char* ToString(GameController::LevelState state);

}  // namespace game::play
