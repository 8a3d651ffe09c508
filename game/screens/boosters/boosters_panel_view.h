// The booster row of the game screen: one button per registered booster, faded in once filled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_node.h"
#include "game/foundation/template_instance.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_view_data_config.h"
#include "game/screens/boosters/booster_view.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class BoostersPanelView : public ViewBase, public engine::di::IInjectable {
public:
    static constexpr float kFadeInTime = 1;

    struct Def {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup;
        engine::Ref<engine::ui::RectNode> buttonsContainer;
        foundation::TemplatePtr buttonTemplate;  // a root with a BoosterView
    };
    void SetDef(Def def) { _def = std::move(def); }
    void Inject(engine::di::Injector& in) override;

    // Raised by a tap on a button (and by Highlight of a booster the player has none of).
    engine::Event<const std::shared_ptr<meta::IReadOnlyBooster>&> BoosterClicked;

    // Builds one button per booster of the controller, in its order, then fades the row in over a second
    // on the next frame.
    engine::tasks::Task<void> Init();
    const std::vector<engine::Ref<BoosterView>>& Views() const { return _views; }

    // The "Notify" of one unlocked button picked at random (none when all are locked).
    void AnimateRandom();
    // The booster's button notifies when the player has some; otherwise its buy dialog opens as on a tap.
    void Highlight(meta::BoosterID id);
    // A fair coin: the shield's or the freeze's Highlight.
    void HighlightShieldOrFreeze();
    void ShowShildPopup() { Highlight(meta::BoosterID::Shild); }

private:
    void OnBoosterButtonClicked(BoosterView& view, const std::shared_ptr<meta::IReadOnlyBooster>& booster);

    Def _def;
    std::shared_ptr<meta::BoostersController> _controller;
    std::shared_ptr<meta::BoostersViewDataConfig> _config;
    std::vector<engine::Ref<BoosterView>> _views;
    engine::tween::Tween _fade;
};

}  // namespace game::screens
