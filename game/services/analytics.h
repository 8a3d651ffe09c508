// The one way the game reports to the analytics services: the event vocabulary, value buckets and the
// state behind durations and the average frame rate.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "game/services/ads_detailed_result.h"
#include "game/services/ads_impression_info.h"
#include "game/services/ads_result.h"
#include "game/services/ads_type.h"
#include "game/services/analytics_event.h"
#include "game/services/analytics_extensions.h"
#include "game/services/i_app_services_analytics.h"
#include "game/services/i_attribution_service.h"
#include "game/services/i_game_stats_service.h"
#include "game/services/i_mobile_analytics_service.h"
#include "game/services/values_range.h"

namespace game::services {

class Analytics {
public:
    struct Services {
        std::shared_ptr<IGameStatsService> GameStats;
        std::shared_ptr<IAppServicesAnalytics> AppServices;
        std::shared_ptr<IMobileAnalyticsService> Mobile;
        std::shared_ptr<IAttributionService> Attribution;

        // All four served by one object.
        template <class T>
        static Services AllFrom(const std::shared_ptr<T>& s) {
            return {s, s, s, s};
        }
    };

    static constexpr int kFpsSamples = 120;

    // Per running game; never saved.
    struct State final : engine::EngineService {
        bool servicesSet = false;
        Services services;
        int sessionNumber = 0;
        std::string currentScreen;
        std::function<int()> coinsGetter;
        std::map<int, float> levelsGameplayData;  // level number -> game time its play began
        std::map<int, float> levelsLoadingData;   // level number -> game time its loading began
        std::array<float, kFpsSamples> fpsData{};
        int fpsIndex = 0;
        engine::Event<const AdsImpressionInfo&, const std::string&> impressions;
    };

    // Until set, the four services are the local stand-in writing analytics.jsonl in the data directory.
    static void SetServices(Services services);
    static const Services& GetServices();

    // Names left to this game: the ad network reported with ad events, the error event and the
    // attribution service's own rewarded and interstitial show events.
    static constexpr const char* kAdNetwork = "mediation";
    static constexpr const char* kErrorEventName = "app_error";
    static constexpr const char* kAttributionRewardedShow = "rewarded_ad_show";
    static constexpr const char* kAttributionInterstitialShow = "interstitial_ad_show";

    // Logs "[ANALYTICS]: Send event => ..." and sends to all four services.
    static void LogEvent(const AnalyticsEvent& evt);
    static void MobileAnalyticsLogEvent(const AnalyticsEvent& evt);
    static void AppServicesLogEvent(const std::string& name, const AnalyticsStringParams& parameters);
    static void GameStatsLogEvent(const AnalyticsEvent& evt);

    // The first valid range holding the value; else "<Min" below all ranges, "Max+" above them and ""
    // in a gap between them.
    static std::string GetRange(int value, const std::vector<ValuesRange>& ranges);
    // Rounded half to even first.
    static std::string GetRange(float value, const std::vector<ValuesRange>& ranges);

    static const std::vector<ValuesRange>& FpsRanges();
    static const std::vector<ValuesRange>& LevelLoadTimeRanges();
    static const std::vector<ValuesRange>& LevelPlayTimeRanges();

    // "interstitial", "rewarded"
    static std::string AdTypeText(AdsType type);
    // Scaled seconds since the start, as the events measure durations.
    static float GameTime();

    class Ads {
    public:
        static void Offer(AdsType type, const std::string& placement);
        static void Request(AdsType type, const std::string& placement, bool isReady);
        static void Show(AdsType type, const std::string& placement);
        static void Finished(AdsType type, const std::string& placement, AdsResult result);
        // With the provider's own text for the outcome ("Watched", "Clicked", "Canceled").
        static void Finished(AdsType type, const std::string& placement, const std::string& result);
        static void Fail(const AdsDetailedResult& result);
        // Takes an AdsImpressionInfo; anything else is logged as an error and dropped.
        static void Impression(const std::any& info, const std::string& placement);
        // Every impression Impression took, for the services that follow ad revenue.
        static engine::Event<const AdsImpressionInfo&, const std::string&>& ImpressionReported();
        static void LogTotalViews(int rewardedCount, int interstitialCount);
    };

    class Game {
    public:
        static int SessionNumber();
        static void SetSessionNumber(int number);
        static const std::string& CurrentScreen();
        static void SetCurrentScreen(std::string screen);
        // The player's coin count for "end_session"; 0 until set.
        static void SetCoinsGetter(std::function<int()> getter);

        static void LevelStarted(int number);
        static void PlayerDead(int levelNumber, int deathNumber, const std::string& reason);
        static void PlayerLeavedLevel(int number, float progress);
        static void LevelCompleted(bool success, int number, float progress);
        static void SessionEnded(float time, int levelsPlayedInSession, int levelsPlayerTotal);
        static void ResourceChange(const std::string& resID, float delta, const std::string& source);

        // Game time since the level started; 0 when it has no stored start.
        static float PlayTime(int number);
    };

    class Performance {
    public:
        static void LevelStartLoading(int number, float timeNow);
        static float ExtractLoadingTime(int levelNumber);
        static void AddFPS(float fps);
        static void ResetFPS();
        // Mean of the samples above 0, rounded half to even; 0 when there is none.
        static int AvarageFPS();
        static bool HasFPSSamples();
        static void LogGameLoaded(float time);
        static void LogError(const std::string& condition, const std::string& stackTrace);
    };

private:
    static State& GetState();
    static std::string LevelFinishFpsBucket();
    static AnalyticsEvent LevelFinish(int number, const char* result, float progress);
};

}  // namespace game::services
