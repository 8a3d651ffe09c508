// The settings dialog built in the shared look.
#pragma once

#include "engine/core/transform.h"
#include "game/screens/settings_screen.h"

namespace game::screens {

struct SettingsLook {
    // Hidden until shown.
    static SettingsScreen* Build(engine::Transform& parent);
};

}  // namespace game::screens
