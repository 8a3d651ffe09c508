// The game-analytics service: design events, ad events, progression events and resource events.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/services/ads_impression_info.h"

namespace game::services {

enum class GameStatsAdAction { Request, Show, FailedShow };
enum class GameStatsAdType { RewardedVideo, Interstitial };
enum class GameStatsProgressionStatus { Start, Complete, Fail };
enum class GameStatsFlowType { Source, Sink };  // resources gained, resources spent

const char* ToString(GameStatsAdAction action);
const char* ToString(GameStatsAdType type);
const char* ToString(GameStatsProgressionStatus status);
const char* ToString(GameStatsFlowType flow);

class IGameStatsService {
public:
    virtual ~IGameStatsService() = default;
    // parameters: name -> typed value, in order.
    virtual void DesignEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) = 0;
    virtual void AdEvent(GameStatsAdAction action, GameStatsAdType adType, const std::string& adNetwork,
                         const std::string& placement) = 0;
    virtual void ProgressionEvent(GameStatsProgressionStatus status, const std::string& progression) = 0;
    virtual void ResourceEvent(GameStatsFlowType flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    // Once per start; a service that cannot start throws.
    virtual void Initialize() {}
    // The revenue of one shown ad, as the mediation service reports it.
    virtual void AdImpression(const AdsImpressionInfo& /*info*/, const std::string& /*placement*/) {}
};

}  // namespace game::services
