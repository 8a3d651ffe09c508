// One button of the booster row: the booster's icon, its count (a plus when none is left), its lock
// with the unlock level, its running effect, and the icon that flies in when boosters are granted.
#pragma once

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_view_data_config.h"
#include "game/meta/boosters/i_read_only_booster.h"
#include "game/screens/look/screen_art.h"
#include "game/screens/views/assignable_view.h"

namespace game::screens {

class BoosterView : public AssignableView<std::shared_ptr<meta::IReadOnlyBooster>> {
public:
    struct Parts {
        engine::Ref<engine::ui::Image> background, icon, flyingIcon, progress, plus, countBack;
        engine::Ref<engine::ui::Text> count;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::anim::Animator> animator;  // its "Notify" trigger draws the eye to the button
        engine::Ref<engine::GameObject> unlockLevel;   // shown while locked
        engine::Ref<engine::ui::Text> unlockLevelInfo;
    };
    struct Sprites {
        Sprite normalCountBack, unavailableCountBack, normalBackground, unavailableBackground, lockedIcon;
    };
    static constexpr float kFlightTime = 1.5f;
    static constexpr float kNotifyDelay = 1;

    void SetParts(Parts parts, Sprites sprites);
    void SetController(std::shared_ptr<meta::BoostersController> controller) {
        _controller = std::move(controller);
    }
    void SetViewDataConfig(std::shared_ptr<meta::BoostersViewDataConfig> config) {
        _config = std::move(config);
    }
    const Parts& GetParts() const { return _parts; }

    engine::Event<BoosterView&, const std::shared_ptr<meta::IReadOnlyBooster>&> Clicked;

    // The controller's count of this button's booster.
    int Count() const;
    // Sets the animator's "Notify" trigger after a second of game time.
    void PlayNotify();
    // A flying icon is on its way; the count shows the controller's count when it lands.
    bool IsFlying() const { return _flight.IsActive(); }

    void Start() override;
    void OnDestroy() override;

protected:
    // The icons of the booster's view data, the count, then the availability, activity, progress and lock
    // as they are now and whenever they change (the lock last).
    void OnAssign(const std::shared_ptr<meta::IReadOnlyBooster>& booster) override;

private:
    void DisplayCount(int count);
    void UpdateProgress(float progress);
    void UpdateActivity(bool active);
    void UpdateAvailability(bool available);
    void UpdateLock(bool locked);
    void ActivityState();
    void NormalState();
    void UnavailableState();
    void OnBoosterCountChanged(const meta::BoostersController::BoosterCountChangeData& data);

    Parts _parts;
    Sprites _sprites;
    std::shared_ptr<meta::BoostersController> _controller;
    std::shared_ptr<meta::BoostersViewDataConfig> _config;
    meta::BoosterViewData _viewData;
    Sprite _normalIcon, _unavailableIcon;
    std::shared_ptr<engine::rx::CompositeDisposable> _disposables =
        std::make_shared<engine::rx::CompositeDisposable>();
    engine::EventHandlerId _countListener = 0, _clickListener = 0;
    engine::tween::Tween _flight;
};

}  // namespace game::screens
