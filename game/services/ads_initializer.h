// Puts the ads configuration in place for every placement.
#pragma once

#include "engine/core/component.h"

namespace game::services {

// When created it reads the "Config/AdsConfig" asset and hands it to the ads facade (a missing or bad
// asset gives the empty configuration, with an error line). Placements asked before then are unavailable.
class AdsInitializer final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game::services
