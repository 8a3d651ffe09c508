// The screen of the game scene: the in-level display (level number, coins, stars, progress, boosters) and
// every dialog of a level. It answers the game flow's two questions: whether a dead hero is revived (the
// revive offer) and what follows an ended level (the win or lose dialog, their ads and the wheel spin).
#pragma once

#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/meta/resource_pack.h"
#include "game/meta/wheel/wheel_of_luck_data.h"
#include "game/play/i_level_end_handler.h"
#include "game/play/i_revive_request_handler.h"
#include "game/services/ads_placement_object.h"

namespace game::data {
class Level;
}
namespace game::level {
class LevelBehaviour;
}
namespace game::meta {
class BoostersController;
class IReadOnlyBooster;
class ResourcesController;
class WheelOfLuckConfig;
}  // namespace game::meta
namespace game::play {
class GameController;
class ReviveController;
}  // namespace game::play

namespace game::screens {

class BackKeyHandler;
class BoostersInputHandler;
class BoostersPanelView;
class FlyingParticlesPool;
class LevelProgressView;
class LoseScreen;
class ResourceView;
class ReviveScreen;
class SettingsScreen;
class SimpleView;
class StarsPanel;
class WinScreen;

// The wheel of luck as the game screen uses it: shown for one spin that starts at once.
class IWheelOfLuckDialog {
public:
    struct Spin {
        int index = 0;
        engine::Vector3 position;  // where the prize stands (screen point of the interface)
    };
    virtual ~IWheelOfLuckDialog() = default;
    virtual void ShowWheel(const meta::WheelOfLuckData& data) = 0;
    virtual engine::tasks::Task<Spin> DoSpin() = 0;
    virtual void HideWheel() = 0;
};

class GameUI final : public foundation::DisposableBehaviour,
                     public engine::di::IInjectable,
                     public play::IReviveRequestHandler,
                     public play::ILevelEndHandler {
public:
    static constexpr float kScreenFade = 0.5f;
    static constexpr float kAfterLoadDelay = 0.5f;

    struct Def {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup;  // the whole screen
        engine::Ref<engine::ui::Text> levelNumber;
        engine::Ref<ResourceView> coinsView;
        engine::Ref<StarsPanel> starsPanel;
        engine::Ref<LevelProgressView> progressView;
        engine::Ref<FlyingParticlesPool> particles;
        engine::Ref<engine::ui::Button> settingsButton;
        engine::Ref<BoostersPanelView> boosters;
        engine::Ref<BoostersInputHandler> boostersInputHandler;
        engine::Ref<WinScreen> winScreen;
        engine::Ref<LoseScreen> loseScreen;
        engine::Ref<ReviveScreen> reviveScreen;
        engine::Ref<SettingsScreen> settingsScreen;
        engine::Ref<IWheelOfLuckDialog> wheelOfLuckScreen;  // none: no spin is offered
        engine::Ref<SimpleView> unavailableAdsScreen;
        engine::Ref<BackKeyHandler> backKey;
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    // The scene's game controller, resources, revive rules, boosters and wheel; then becomes the revive
    // and level-end handler and wires the controls.
    void Inject(engine::di::Injector& in) override;

    engine::tasks::Task<bool> RequestRevive(level::ReviveData data) override;
    engine::tasks::Task<play::LevelEndChoice> OnLevelEnded(const level::LevelCompletedData& data) override;

    // A wheel prize: a booster goes to the booster counts, anything else to the player's balance; saved.
    void GiveOutReward(const meta::ResourcePack& pack, engine::Vector3 position);

    services::AdsPlacementObject& OpenChestAds() { return *_openChestAds; }
    services::AdsPlacementObject& RestartAds() { return *_restartAds; }
    services::AdsPlacementObject& OnWinAds() { return *_onWinAds; }
    // Whether the screen takes touches (not while the secret booster flies over the level).
    bool IsScreenShown() const { return _screenShown; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(const std::shared_ptr<data::Level>& level);
    void CheckForNewBooster();
    engine::tasks::Task<play::LevelEndChoice> AfterWin(level::LevelCompletedData data);
    engine::tasks::Task<play::LevelEndChoice> AfterLoss(level::LevelCompletedData data);
    // True when a prize was granted.
    engine::tasks::Task<bool> SpinTheWheel();
    engine::tasks::Task<bool> OnReviveWatchAdsClicked();
    void OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster);
    void HideScreen();
    void ShowScreen();
    void RegisterBackKey();

    Def _def;
    engine::Ref<play::GameController> _gameController;
    std::shared_ptr<meta::ResourcesController> _resources;
    std::shared_ptr<play::ReviveController> _revive;
    std::shared_ptr<meta::BoostersController> _boostersController;
    std::shared_ptr<meta::WheelOfLuckConfig> _wheelOfLuckConfig;
    std::shared_ptr<services::AdsPlacementObject> _openChestAds =
        std::make_shared<services::AdsPlacementObject>(services::AdsPlacement::LoseScreenChest);
    std::shared_ptr<services::AdsPlacementObject> _restartAds =
        std::make_shared<services::AdsPlacementObject>(services::AdsPlacement::LoseScreenTryAgain);
    std::shared_ptr<services::AdsPlacementObject> _onWinAds =
        std::make_shared<services::AdsPlacementObject>(services::AdsPlacement::WinScreenShow);

    bool _injected = false;
    bool _initialized = false;  // the first level of the scene has loaded
    bool _screenShown = true;
    engine::tween::Tween _fade;
    engine::EventHandlerId _levelLoaded = 0;
};

}  // namespace game::screens
