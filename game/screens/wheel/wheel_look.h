// The wheel-of-luck dialog in the shared look: the painted wheel with a prize in each sector, the pointer,
// the spins or countdown line, spin (with its ad mark) and close.
#pragma once

#include <memory>

#include "engine/core/transform.h"
#include "game/meta/resources_view_data_config.h"
#include "game/screens/wheel/wheel_of_luck_screen.h"

namespace game::screens {

struct WheelLook {
    static constexpr int kSectors = 8;
    // Hidden until shown.
    static WheelOfLuckScreen* Build(engine::Transform& parent,
                                    std::shared_ptr<meta::ResourcesViewDataConfig> viewData);
};

}  // namespace game::screens
