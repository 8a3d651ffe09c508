// The one way the game reports to the analytics services.
#include "game/services/analytics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/services/ads_impression_info.h"
#include "game/services/local_analytics_services.h"

namespace game::services {

// Turns what happens in the game into named events and passes each to some of four service slots:
// game statistics, application services, attribution and mobile analytics. An empty slot is
// skipped without an error. LogEvent reaches all four; the other reports call the narrower
// senders, so choosing a sender decides who receives an event. Services, level clocks, frame-rate
// samples and the session number sit in one engine-owned State. A level's figures depend on call
// order: LevelStartLoading, then LevelStarted, then a finish or leave report.
Analytics::State& Analytics::GetState() {
    return engine::Engine::Current().Service<State>();
}

void Analytics::SetServices(Services services) {
    auto& s = GetState();
    s.services = std::move(services);
    // The flag records that services were given, not that any slot is filled: after a call with
    // empty slots the local fallback is not installed.
    s.servicesSet = true;
}

const Analytics::Services& Analytics::GetServices() {
    auto& s = GetState();
    // The first use without SetServices installs the local services, with a file under the
    // persistent data path. They stay until SetServices replaces them, so it should be called
    // before the first report.
    if (!s.servicesSet) {
        auto local = std::make_shared<LocalAnalyticsServices>(engine::Application::PersistentDataPath() +
                                                              "/" + LocalAnalyticsServices::kFileName);
        s.services = Services::AllFrom(local);
        s.servicesSet = true;
    }
    return s.services;
}

float Analytics::GameTime() {
    // Level start times are taken from this clock, and durations are differences against it.
    return static_cast<float>(engine::Time::Elapsed());
}

std::string Analytics::AdTypeText(AdsType type) {
    std::string text = ToString(type);
    // Converts A to Z by hand, so the result does not depend on the locale: "Rewarded" gives
    // "rewarded".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// ---- sending

void Analytics::LogEvent(const AnalyticsEvent& evt) {
    engine::Debug::LogFormat("[ANALYTICS]: Send event => {}", evt.ToString());
    GameStatsLogEvent(evt);
    // Each service takes the parameters in its own form, so the event is converted separately for
    // each one.
    AppServicesLogEvent(evt.Name(), AnalyticsExtensions::GetAppServicesParams(evt));
    if (auto& t = GetServices().Attribution)
        t->TrackEvent(evt.Name(), AnalyticsExtensions::GetStringParams(evt));
    MobileAnalyticsLogEvent(evt);
}

void Analytics::MobileAnalyticsLogEvent(const AnalyticsEvent& evt) {
    // The JSON is built before the slot is checked, because the log line shows it even when no
    // mobile service is set.
    std::string json = AnalyticsExtensions::ToJsonText(evt);
    engine::Debug::LogFormat("[ANALYTICS]: Mobile event => {}: {}", evt.Name(), json);
    if (auto& m = GetServices().Mobile) m->ReportEvent(evt.Name(), json);
}

void Analytics::AppServicesLogEvent(const std::string& name, const AnalyticsStringParams& parameters) {
    if (auto& a = GetServices().AppServices) a->LogEvent(name, parameters);
}

void Analytics::GameStatsLogEvent(const AnalyticsEvent& evt) {
    if (auto& g = GetServices().GameStats)
        g->DesignEvent(evt.Name(), AnalyticsExtensions::GetObjectParams(evt));
}

// ---- buckets

std::string Analytics::GetRange(int value, const std::vector<ValuesRange>& ranges) {
    // The first matching range wins, so the order of a table decides where two of its ranges share
    // a bound, as with 59 in the frame-rate table.
    for (auto& r : ranges)
        if (r.Contains(value) && r.IsValid()) return r.ToString();
    // The front() calls below need at least one range.
    if (ranges.empty()) return "";
    int lowest = ranges.front().Min();
    int highest = ranges.front().Max();
    for (auto& r : ranges) {
        lowest = std::min(lowest, r.Min());
        highest = std::max(highest, r.Max());
    }
    // Values outside the table get an open-ended label: with the play-time ranges, 400 gives
    // "350+" and -1 gives "<0". A value that lies between the extremes but matches no range gives
    // an empty string.
    if (value < lowest) return fmt::format("<{}", lowest);
    if (value > highest) return fmt::format("{}+", highest);
    return "";
}

std::string Analytics::GetRange(float value, const std::vector<ValuesRange>& ranges) {
    // Rounding first keeps fractions from falling between whole-number ranges: 10.4 is looked up
    // as 10 and 10.6 as 11, not in the gap between the two.
    return GetRange(engine::Mathf::RoundToInt(value), ranges);
}

const std::vector<ValuesRange>& Analytics::FpsRanges() {
    // Built once, on the first call, and then shared by reference. Changing a bound changes the
    // labels reported, so new figures no longer line up with earlier ones.
    static const std::vector<ValuesRange> ranges = {{0, 10},  {11, 15}, {16, 20}, {21, 25}, {26, 29},
                                                    {30, 35}, {36, 40}, {41, 59}, {59, 60}};
    return ranges;
}

const std::vector<ValuesRange>& Analytics::LevelLoadTimeRanges() {
    static const std::vector<ValuesRange> ranges = {{0, 5},   {6, 10},  {11, 15}, {15, 20},
                                                    {21, 40}, {41, 59}, {59, 60}};
    return ranges;
}

const std::vector<ValuesRange>& Analytics::LevelPlayTimeRanges() {
    // Play times above 350 need no range of their own, since GetRange labels them "350+".
    static const std::vector<ValuesRange> ranges = {{0, 20},    {21, 40},   {41, 60},   {61, 80},
                                                    {81, 100},  {101, 130}, {131, 150}, {151, 180},
                                                    {181, 200}, {201, 250}, {251, 300}, {301, 350}};
    return ranges;
}

// ---- ads

namespace {
// Returns false and leaves out unwritten for a value outside the enumeration, so the caller must
// test the result before using it.
bool ToGameStatsAdType(AdsType type, GameStatsAdType& out) {
    switch (type) {
        case AdsType::Rewarded:
            out = GameStatsAdType::RewardedVideo;
            return true;
        case AdsType::Interstitial:
            out = GameStatsAdType::Interstitial;
            return true;
    }
    return false;
}

void GameStatsAdEvent(GameStatsAdAction action, AdsType type, const std::string& placement) {
    GameStatsAdType kind;
    // An unknown type ends here, before the uninitialised kind could be read.
    if (!ToGameStatsAdType(type, kind)) return;
    if (auto& g = Analytics::GetServices().GameStats)
        g->AdEvent(action, kind, Analytics::kAdNetwork, placement);
}

// Gives the availability, start and finish events the same four parameters; only the name and the
// result text differ.
AnalyticsEvent VideoAdsEvent(const char* name, AdsType type, const std::string& placement,
                             std::string result) {
    return AnalyticsEvent(name, {{"ad_type", Analytics::AdTypeText(type)},
                                 {"placement", placement},
                                 {"result", std::move(result)},
                                 {"session_number", Analytics::Game::SessionNumber()}});
}
}  // namespace

void Analytics::Ads::Offer(AdsType type, const std::string& placement) {
    // Anything that is not an interstitial is reported as a rewarded offer.
    const char* name = type == AdsType::Interstitial ? "interstitial_offer" : "rewarded_offer";
    LogEvent(AnalyticsEvent(name, {{"placement", placement}}));
}

void Analytics::Ads::Request(AdsType type, const std::string& placement, bool isReady) {
    // Readiness changes only the result text, "start" or "cancel". The game statistics request
    // below is sent in both cases.
    LogEvent(VideoAdsEvent("video_ads_available", type, placement, isReady ? "start" : "cancel"));
    GameStatsAdEvent(GameStatsAdAction::Request, type, placement);
}

void Analytics::Ads::Show(AdsType type, const std::string& placement) {
    auto evt = VideoAdsEvent("video_ads_started", type, placement, "start");
    // Sent service by service instead of through LogEvent, because attribution gets a
    // type-specific name without parameters and game statistics an ad event in place of a design
    // event.
    MobileAnalyticsLogEvent(evt);
    AppServicesLogEvent(evt.Name(), AnalyticsExtensions::GetAppServicesParams(evt));
    GameStatsAdEvent(GameStatsAdAction::Show, type, placement);
    if (auto& t = GetServices().Attribution) {
        if (type == AdsType::Rewarded) t->TrackEvent(kAttributionRewardedShow, {});
        if (type == AdsType::Interstitial) t->TrackEvent(kAttributionInterstitialShow, {});
    }
}

void Analytics::Ads::Finished(AdsType type, const std::string& placement, AdsResult result) {
    Finished(type, placement, ToString(result));
}

void Analytics::Ads::Finished(AdsType type, const std::string& placement, const std::string& result) {
    auto evt = VideoAdsEvent("video_ads_success", type, placement, result);
    // Only mobile analytics and game statistics receive the finish. The result text is passed on
    // unchanged, so this overload also takes texts that AdsResult does not have.
    MobileAnalyticsLogEvent(evt);
    GameStatsLogEvent(evt);
}

void Analytics::Ads::Fail(const AdsDetailedResult& result) {
    // Successful results are ignored, so a caller may pass any outcome without testing it first.
    if (result.Success) return;
    GameStatsAdEvent(GameStatsAdAction::FailedShow, result.Type, result.Placement);
}

void Analytics::Ads::Impression(const std::any& info, const std::string& placement) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: an any holding a pointer to AdsImpressionInfo is refused as well.
    auto* impression = std::any_cast<AdsImpressionInfo>(&info);
    if (!impression) {
        engine::Debug::LogError("[ANALYTICS]: Ads Impression unsuported info type!");
        return;
    }
    AnalyticsEvent evt("ad_impression", {{"ad_source", impression->AdNetwork},
                                         {"ad_unit_name", impression->AdUnitName},
                                         {"ad_placement", placement},
                                         {"revenue", impression->Revenue}});
    AppServicesLogEvent(evt.Name(), AnalyticsExtensions::GetAppServicesParams(evt));
    // Subscribers are told even when no application service is set, because the slot check is
    // confined to the sender above.
    GetState().impressions.Invoke(*impression, placement);
}

engine::Event<const AdsImpressionInfo&, const std::string&>& Analytics::Ads::ImpressionReported() {
    return GetState().impressions;
}

void Analytics::Ads::LogTotalViews(int rewardedCount, int interstitialCount) {
    AnalyticsEvent evt("total_ad_views",
                       {{"rewarded_count", rewardedCount}, {"interstitial_count", interstitialCount}});
    // The figures are running totals, not increments, so they must not be added up across events.
    AppServicesLogEvent(evt.Name(), AnalyticsExtensions::GetAppServicesParams(evt));
    GameStatsLogEvent(evt);
}

// ---- game

int Analytics::Game::SessionNumber() {
    return GetState().sessionNumber;
}
void Analytics::Game::SetSessionNumber(int number) {
    GetState().sessionNumber = number;
}
const std::string& Analytics::Game::CurrentScreen() {
    return GetState().currentScreen;
}
void Analytics::Game::SetCurrentScreen(std::string screen) {
    GetState().currentScreen = std::move(screen);
}
void Analytics::Game::SetCoinsGetter(std::function<int()> getter) {
    GetState().coinsGetter = std::move(getter);
}

float Analytics::Game::PlayTime(int number) {
    auto& data = GetState().levelsGameplayData;
    auto it = data.find(number);
    // A level that was never started gives 0. The entry is kept, so repeated calls go on measuring
    // from the same start until LevelStarted overwrites it.
    return it == data.end() ? 0.0f : GameTime() - it->second;
}

void Analytics::Game::LevelStarted(int number) {
    GetState().levelsGameplayData[number] = GameTime();
    // Loading is taken to end at this call, so LevelStarted must run once the level is ready.
    // Without a LevelStartLoading for this number the time is 0, and it is bucketed like an
    // instant load.
    float loadTime = Performance::ExtractLoadingTime(number);
    MobileAnalyticsLogEvent(
        AnalyticsEvent("level_start", {{"level_number", number},
                                       {"load_time", GetRange(loadTime, LevelLoadTimeRanges())},
                                       {"session_number", SessionNumber()}}));
    if (auto& g = GetServices().GameStats)
        g->ProgressionEvent(GameStatsProgressionStatus::Start, std::to_string(number));
}

void Analytics::Game::PlayerDead(int levelNumber, int deathNumber, const std::string& reason) {
    MobileAnalyticsLogEvent(AnalyticsEvent(
        "player_death", {{"level_number", levelNumber}, {"respawn_count", deathNumber}, {"where", reason}}));
}

std::string Analytics::LevelFinishFpsBucket() {
    // No sample since the load began: the rate is unknown, and no bucket is better than a made-up one.
    if (!Performance::HasFPSSamples()) return "";
    return GetRange(Performance::AvarageFPS(), FpsRanges());
}

// Progress is a fraction reported as a whole percentage: 0.734 becomes 73. Play time runs up to
// this call, so the event should be built when the level ends.
AnalyticsEvent Analytics::LevelFinish(int number, const char* result, float progress) {
    return AnalyticsEvent("level_finish", {{"level_number", number},
                                           {"result", result},
                                           {"time", GetRange(Game::PlayTime(number), LevelPlayTimeRanges())},
                                           {"progress", engine::Mathf::RoundToInt(progress * 100.0f)},
                                           {"average_fps", LevelFinishFpsBucket()},
                                           {"session_number", Game::SessionNumber()}});
}

void Analytics::Game::PlayerLeavedLevel(int number, float progress) {
    // Leaving sends no progression event, so game statistics see a start without a matching end.
    MobileAnalyticsLogEvent(LevelFinish(number, "leave", progress));
}

void Analytics::Game::LevelCompleted(bool success, int number, float progress) {
    MobileAnalyticsLogEvent(LevelFinish(number, success ? "win" : "lose", progress));
    if (auto& g = GetServices().GameStats)
        g->ProgressionEvent(success ? GameStatsProgressionStatus::Complete : GameStatsProgressionStatus::Fail,
                            std::to_string(number));
}

void Analytics::Game::SessionEnded(float time, int levelsPlayedInSession, int levelsPlayerTotal) {
    auto& getter = GetState().coinsGetter;
    // Without a getter the coins are reported as 0, which cannot be told apart from a player who
    // has none.
    int coins = getter ? getter() : 0;
    MobileAnalyticsLogEvent(AnalyticsEvent("end_session", {{"time_session", time},
                                                           {"last_menu", CurrentScreen()},
                                                           {"hard", coins},
                                                           {"match_count", levelsPlayedInSession},
                                                           {"match_total", levelsPlayerTotal},
                                                           {"session_number", SessionNumber()}}));
}

void Analytics::Game::ResourceChange(const std::string& resID, float delta, const std::string& source) {
    // The direction goes into the flow type and the amount is sent without its sign: a delta of
    // -25 becomes a Sink of 25. A delta of 0 counts as a Sink.
    auto flow = delta > 0 ? GameStatsFlowType::Source : GameStatsFlowType::Sink;
    if (auto& g = GetServices().GameStats) g->ResourceEvent(flow, resID, std::fabs(delta), resID, source);
}

// ---- performance

void Analytics::Performance::LevelStartLoading(int number, float timeNow) {
    // timeNow must come from the clock GameTime reads, because ExtractLoadingTime subtracts it
    // from that. Loading the same level again overwrites the earlier time.
    GetState().levelsLoadingData[number] = timeNow;
    // Starts the sample set afresh, so the average reported at the finish covers only the time
    // since this load began.
    ResetFPS();
}

float Analytics::Performance::ExtractLoadingTime(int levelNumber) {
    auto& data = GetState().levelsLoadingData;
    auto it = data.find(levelNumber);
    // Only reads: the entry stays in the map, and a later call returns a longer time.
    return it == data.end() ? 0.0f : GameTime() - it->second;
}

void Analytics::Performance::AddFPS(float fps) {
    auto& s = GetState();
    // The array is used as a ring: once kFpsSamples values are in, the next one goes to slot 0 and
    // replaces the oldest.
    s.fpsData[static_cast<size_t>(s.fpsIndex % kFpsSamples)] = fps;
    // Counts on; at the very top it folds back to an index of the same next slot rather than overflow.
    s.fpsIndex = s.fpsIndex == std::numeric_limits<int>::max() ? s.fpsIndex % kFpsSamples + kFpsSamples + 1
                                                               : s.fpsIndex + 1;
}

void Analytics::Performance::ResetFPS() {
    auto& s = GetState();
    // -1 marks an empty slot. Readers count only values above 0, so an added sample of 0 is
    // ignored in the same way.
    s.fpsData.fill(-1.0f);
    s.fpsIndex = 0;
}

bool Analytics::Performance::HasFPSSamples() {
    auto& d = GetState().fpsData;
    // Uses the same test as AvarageFPS, so true here means that the average there has at least one
    // sample to divide by.
    return std::any_of(d.begin(), d.end(), [](float v) { return v > 0; });
}

int Analytics::Performance::AvarageFPS() {
    // Slots still at -1 are left out: with samples 30 and 60 the sum is 90, the count 2 and the
    // result 45.
    double sum = 0;
    int count = 0;
    for (float v : GetState().fpsData)
        if (v > 0) {
            sum += v;
            ++count;
        }
    // Guards the division; the 0 means that there are no samples, not a measured rate.
    if (count == 0) return 0;
    return engine::Mathf::RoundToInt(static_cast<float>(sum / count));
}

void Analytics::Performance::LogGameLoaded(float time) {
    // The time is sent as given, not as a range label like a level's load time.
    MobileAnalyticsLogEvent(
        AnalyticsEvent("app_loaded", {{"time_to_load", time}, {"session_number", Game::SessionNumber()}}));
}

void Analytics::Performance::LogError(const std::string& condition, const std::string& stackTrace) {
    // Errors go to mobile analytics alone, with both texts passed on in full.
    MobileAnalyticsLogEvent(
        AnalyticsEvent(kErrorEventName, {{"message", condition}, {"stack_trace", stackTrace}}));
}

}  // namespace game::services
