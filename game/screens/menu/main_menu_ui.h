// The main menu's screen: play, the shop, the wheel of luck with its free-spin countdown ("Free!" when a
// spin is ready), the wheel's opening by itself and how a spin is paid (free, else a rewarded ad); and the
// coin counter, which flies a newly won level's coins in from its node on the map.
#pragma once

#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tasks/task.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/foundation/flying_ui_particle.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/wheel/wheel_of_luck_controller.h"
#include "game/screens/map/levels_list_view.h"
#include "game/screens/shop/shop_views.h"
#include "game/screens/views/simple_view.h"
#include "game/screens/wheel/wheel_of_luck_screen.h"
#include "game/services/ads_placement_object.h"

namespace game::play {
class MainMenuController;
}

namespace game::screens {

class MainMenuUI final : public foundation::DisposableBehaviour {
public:
    static constexpr const char* kFree = "Free!";
    static constexpr float kPlayFade = 0.3f;   // seconds
    static constexpr int kFreeSpinLevel = 9;   // above it, one free spin is given once
    static constexpr int kReadySpinLevel = 2;  // above it, a ready spin opens the wheel

    struct Def {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<AnimatedButton> playButton{}, shopButton{}, wheelOfLuckButton{};
        engine::Ref<ShopScreen> shopScreen{};
        engine::Ref<engine::ui::Text> wheelTimerText{};
        engine::Ref<WheelOfLuckScreen> wheelOfLuckScreen{};
        engine::Ref<SimpleView> unavailableAdsScreen{};
        engine::Ref<play::MainMenuController> mainMenuController{};
        engine::Ref<meta::WheelOfLuckController> wheelOfLuckController{};
    };
    // Wires the buttons and the screens' events.
    void SetDef(Def def);
    const Def& GetDef() const { return _def; }

    void Start() override;

    void OpenWheelOfLuck();
    engine::tasks::Task<void> PlayClicked();
    engine::tasks::Task<void> OnWheelOfLuckSpinClicked();
    bool IsPlaying() const { return _playing; }

private:
    // The wheel button's text: the countdown while it runs, "Free!" otherwise; one binding at a time.
    void ShowWheelTimer();
    void OnCountdownCompleted();
    void StopWheelText();

    Def _def;
    services::AdsPlacementObject _wheelOfLuckAds{services::AdsPlacement::WheelOfLuckSpin};
    engine::rx::DisposablePtr _wheelText;
    bool _playing = false;
};

class MainMenuResourceView final : public ViewBase {
public:
    static constexpr float kFlyInDelay = 1.3f;  // seconds of game time

    struct Def {
        meta::ResourceTemplate resource{};
        engine::Ref<engine::ui::RectNode> attractionPoint{};
        engine::Ref<engine::ui::Image> image{};
        bool keepDefaultSprite = false;
        engine::Ref<engine::ui::Text> textCount{};
        // Counting time by the absolute difference.
        engine::anim::AnimationCurve changeTime = engine::anim::AnimationCurve::Linear(0, 0.3f, 100, 1.2f);
        engine::Ref<engine::render::Camera> camera{};  // the map's
        engine::Ref<LevelsListView> levelsList{};
        std::shared_ptr<meta::ResourcesViewDataConfig> viewDataConfig{};
        std::shared_ptr<meta::ResourcesConfig> config{};
        std::shared_ptr<meta::ResourcesController> resourcesController{};
        engine::Ref<foundation::FlyingUIParticle> particles{};
    };
    // Listens to the balance, shows it, and after a first win counts the level's coins in.
    void SetDef(Def def);
    int ShownCount() const { return _lastValue; }

    void DisplayCount(int count);
    void ResetCount();
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnResourceChanged(const meta::ResourcesStorage::ResourceChange& change);
    void StartChangingText();
    void SpawnEffect(const foundation::ValueChange& delta, engine::Vector3 worldPosition);
    void StopCounting();

    Def _def;
    engine::rx::DisposablePtr _textChange, _effectDelay, _effect;
    engine::EventHandlerId _changed = 0;
    int _lastValue = 0, _currentValue = 0;
};

}  // namespace game::screens
