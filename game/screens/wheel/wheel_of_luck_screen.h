// The wheel of luck: a sector per prize, spin and close, the spins left or the free-spin countdown, and the
// ad mark on the spin button. A spin picks a sector at random, turns the wheel for a fixed time to a point
// inside it (the pointer jiggling at each sector passed), shakes the prize and answers with the sector and
// where the prize stands. Granting and paying are the owner's.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/ui/text.h"
#include "game/foundation/do_once.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/foundation/timer.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/wheel/wheel_of_luck_controller.h"
#include "game/meta/wheel/wheel_of_luck_data.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/views/assignable_view.h"
#include "game/screens/views/shower_view.h"

namespace game::screens {

class WheelOfLuckScreen final : public AssignableView<meta::WheelOfLuckData> {
public:
    static constexpr float kSectorSize = 45;      // degrees
    static constexpr float kRotationTime = 8;     // seconds of game time
    static constexpr float kRotationSpeed = 180;  // degrees a second
    static constexpr float kResultPause = 0.2f, kResultShake = 0.7f, kResultHold = 1.5f;

    struct Parts {
        engine::Ref<engine::GameObject> itemsRoot{};  // turns
        engine::Ref<engine::GameObject> itemPointer{};
        std::vector<engine::Ref<ShowerView>> items{};  // one per sector, in sector order
        engine::Ref<engine::ui::Text> spinsInfo{};
        std::string spinsInfoFormat = "{} spin";
        engine::Ref<AnimatedButton> spinButton{}, closeButton{};
        engine::Ref<engine::GameObject> adsIcon{};
        engine::Ref<foundation::SoundEntry> rotationSound{};  // optional
    };
    struct SpinResult {
        int index = 0;
        engine::Vector3 position;  // world position of the prize
    };

    // Tuning (the defaults above unless changed).
    float sectorSize = kSectorSize, rotationTime = kRotationTime, rotationSpeed = kRotationSpeed;
    // The eased share of the turn over the share of the time; must run from 0 to 1.
    engine::anim::AnimationCurve rotationSpeedCurve = engine::anim::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Wires the buttons: each blocks the other as soon as it is pressed.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }
    void SetViewConfig(std::shared_ptr<meta::ResourcesViewDataConfig> config) {
        _viewConfig = std::move(config);
    }

    void AssignAdsState(bool isAvailable) { _isAdsAvailable = isAvailable; }
    // The free-spin countdown shown while no spin is left: the wheel controller's timer.
    void AssignFreeSpinTimer(meta::WheelOfLuckController* controller) { _timerOwner = controller; }
    // True from a spin's start until its result is given.
    bool IsSpinning() const { return _spinning; }

    engine::tasks::Task<SpinResult> DoSpin();

    // The rotation that ends inside sector `index`, `offset` degrees from its middle.
    static float GetTargetAngle(int index, float offset, float sectorSize);
    // The target plus the whole turns the speed covers in the time left.
    static float GetTotalTargetAngle(float target, float rotationTime, float rotationSpeed);
    // The sector under the pointer at a rotation.
    static int SectorAt(float rotation, float sectorSize, int sectors);

    engine::Event<> CloseClicked;
    engine::Event<> SpinClicked;

    void OnDestroy() override;

protected:
    void OnAssign(const meta::WheelOfLuckData& data) override;
    void OnShown() override;
    void OnHiden() override;

private:
    void Rotate(float progress, float totalAngle);
    void JigglePointer();
    void BindCountdown();
    void StopCountdown();

    Parts _parts;
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewConfig;
    foundation::Sound2D _onGotRewardSound{foundation::SoundType::GotReward};
    int _lastItemIndex = 0;
    foundation::DoOnce _playItemSound{[this] { JigglePointer(); }};
    bool _isAdsAvailable = false;
    foundation::Timer* Countdown() const;

    engine::Ref<meta::WheelOfLuckController> _timerOwner;
    engine::rx::DisposablePtr _textUpdate;
    engine::rx::DisposablePtr _rotation;
    bool _spinning = false;
};

}  // namespace game::screens
