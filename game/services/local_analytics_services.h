// The desktop stand-in for the four analytics services: every event becomes one JSON line in a file.
#pragma once

#include <string>

#include "game/services/analytics_file_writer.h"
#include "game/services/i_app_services_analytics.h"
#include "game/services/i_attribution_service.h"
#include "game/services/i_game_stats_service.h"
#include "game/services/i_mobile_analytics_service.h"

namespace game::services {

// A line holds the service ("game_stats", "app_services", "mobile", "attribution"), the event name, its
// parameters in order and the game time:
//   {"service":"mobile","event":"level_start","parameters":{"level_number":3,...},"time":12.5}
// Game-analytics ad, progression and resource events are named "ad", "progression" and "resource".
class LocalAnalyticsServices final : public IGameStatsService,
                                     public IAppServicesAnalytics,
                                     public IMobileAnalyticsService,
                                     public IAttributionService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalyticsServices(std::string path);
    const std::string& Path() const { return _writer.Path(); }

    void DesignEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) override;
    void AdEvent(GameStatsAdAction action, GameStatsAdType adType, const std::string& adNetwork,
                 const std::string& placement) override;
    void ProgressionEvent(GameStatsProgressionStatus status, const std::string& progression) override;
    void ResourceEvent(GameStatsFlowType flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;
    void LogEvent(const std::string& eventName, const AnalyticsStringParams& parameters) override;
    void ReportEvent(const std::string& eventName, const std::string& json) override;
    void TrackEvent(const std::string& eventName, const AnalyticsStringParams& parameters) override;

private:
    void Write(const char* service, const std::string& eventName, nlohmann::ordered_json parameters);

    AnalyticsFileWriter _writer;
};

}  // namespace game::services
