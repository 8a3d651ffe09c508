// The booster row, its button template and the booster dialog, built in the shared look.
#pragma once

#include "engine/core/transform.h"
#include "game/foundation/template_instance.h"
#include "game/screens/boosters/boosters_panel_view.h"
#include "game/screens/boosters/buy_booster_screen.h"

namespace game::screens {

struct BoosterLooks {
    static constexpr const char* kButtonAddress = "UI/BoosterButton.tpl";
    static constexpr engine::Vector2 kButtonSize{118, 118};

    // One booster button: background, icon, the running effect's sweep, the count badge (a plus when
    // none is left), the lock ribbon with its level, the flying icon and the notify wiggle.
    static foundation::TemplatePtr ButtonTemplate();
    // The row along the bottom of the parent, transparent until its Init fades it in.
    static BoostersPanelView* BuildPanel(engine::Transform& parent);
    // The dialog, hidden until shown.
    static BuyBoosterScreen* BuildBuyDialog(engine::Transform& parent);
};

}  // namespace game::screens
