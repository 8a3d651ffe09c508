// The game-analytics start.
#include "game/services/game_stats_initializer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/analytics.h"

namespace game::services {

// Initialises the game-analytics service and forwards ad impressions to it for as long as the
// component lives. Start subscribes even when initialisation threw a standard exception, and
// OnDestroy undoes that subscription. The object must survive scene loads, or the forwarding would
// end with its first scene.
void GameStatsInitializer::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void GameStatsInitializer::Start() {
    engine::Debug::Log("[ANALYTICS]: The game-analytics service is initialising");
    const std::shared_ptr<IGameStatsService>& service = Analytics::GetServices().GameStats;
    try {
        if (service) service->Initialize();
        engine::Debug::Log("[ANALYTICS]: The game-analytics service is initialised");
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        engine::Debug::LogError("[ANALYTICS]: The game-analytics service failed to initialise");
    }
    _impressions = Analytics::Ads::ImpressionReported().Add(
        [](const AdsImpressionInfo& info, const std::string& placement) {
            // Looked up at each impression, so the handler holds no pointer to a service.
            if (auto& stats = Analytics::GetServices().GameStats) stats->AdImpression(info, placement);
        });
}

void GameStatsInitializer::OnDestroy() {
    // The id is still 0 if Start never ran.
    if (_impressions) Analytics::Ads::ImpressionReported().Remove(_impressions);
}

}  // namespace game::services
