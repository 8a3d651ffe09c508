// Runs the main-menu scene: preloads the level to play, switches the music once the loading screen is done,
// asks a player who has progressed for a review, starts the level, remembers the level chosen on the map,
// and grants the menu's rewards.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/tasks/task.h"
#include "game/data/level.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/meta/i_rewards_context.h"
#include "game/play/last_played_level_data.h"

namespace game::meta {
class IReadOnlyResourcePack;
class ResourceTemplate;
class ResourcesController;
class ResourcesRewardsContext;
class ResourcesViewDataConfig;
}  // namespace game::meta

namespace game::play {

class MainMenuController final : public foundation::DisposableBehaviour,
                                 public engine::di::IInjectable,
                                 public meta::IRewardsContext {
public:
    static constexpr float kReviewDelay = 2.0f;  // seconds of game time after the menu opened

    // Kept across scenes for the running game.
    struct State final : engine::EngineService {
        std::optional<LastPlayedLevelData> lastPlayedLevel;
    };
    // The note of a level won for the first time, left by the level's end for the menu's screens.
    static std::optional<LastPlayedLevelData> LastPlayedLevel();
    static void SetLastPlayedLevel(std::optional<LastPlayedLevelData> data);

    // The catalogue level at the player's current level (wrapping); null without a catalogue.
    static std::shared_ptr<data::Level> GetCurrentLevel();

    // The scene's resources controller and view data, then the shop's rewards context and the analytics
    // of balance changes.
    void Inject(engine::di::Injector& in) override;

    // Forgets the note, saves, loads the game scene and asks for the current level.
    engine::tasks::Task<void> PlayCurrentLevel();
    void SetCurrentLevelIndex(int selectedIndex);

    meta::RewardGainResultPtr ProcessReward(meta::IReward& reward) override;
    meta::RewardGainResultPtr ProcessReward(meta::IReward& reward, int count) override;
    void AddResourceToUser(const meta::IReadOnlyResourcePack& pack);
    void AddResourceToUser(const meta::ResourceTemplate& resource, int amount);

    void Start() override;

private:
    engine::tasks::Task<void> Open();
    static engine::tasks::Task<void> ShowReviewIfNeed();

    std::shared_ptr<meta::ResourcesController> _resources;
    std::shared_ptr<meta::ResourcesViewDataConfig> _resourcesViewData;
    std::shared_ptr<meta::ResourcesRewardsContext> _rewards;
};

}  // namespace game::play
