// The first scene: the start-up's root and the services that live for the whole run (loading, shop,
// application-lifetime ads, ads configuration and mediation, app services, game analytics and its bridge).
#pragma once

#include "engine/core/scene.h"

namespace game::play {

inline constexpr const char* kFirstSceneName = "Start";
// The environment setting holding the ad mediation service's application key (9 lower-case hexadecimal
// digits); without it the mediation stays off and the simulated ads serve.
inline constexpr const char* kMediationAppKeySetting = "SLIDEMAZE_ADS_APP_KEY";

void BuildFirstScene(engine::Scene& scene);

}  // namespace game::play
