// Starts the game-analytics service and lets it follow the revenue of shown ads.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game::services {

// A component kept across scene loads. Before its first frame it initialises the service (a failure is
// logged and the game goes on) and subscribes it to the ad impressions.
class GameStatsInitializer final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandlerId _impressions = 0;
};

}  // namespace game::services
