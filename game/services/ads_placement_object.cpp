// One place in the game that offers advertisements.
#include "game/services/ads_placement_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/db.h"
#include "game/services/ads.h"
#include "game/services/ads_config.h"
#include "game/services/analytics.h"
#include "game/services/remote_config_service.h"

namespace game::services {

namespace {
// Decides whether a placement may show an ad and runs the show. UpdateState must come first, since
// a fresh object is unavailable; it fixes the type and the verdict, which Show and TryShow then
// combine with what is loaded at that moment. Both report the request, stamp the show in the
// object and in the shared cache, await the provider and count a successful view. Show returns the
// bare result, TryShow one with the reason for a failure.
float Now() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}
}  // namespace

AdsPlacementObject::Cache& AdsPlacementObject::GetCache() {
    return engine::Engine::Current().Service<Cache>();
}

void AdsPlacementObject::SetInternetReachability(std::function<bool()> isReachable) {
    GetCache().internetReachable = std::move(isReachable);
}

bool AdsPlacementObject::IsInternetReachable() {
    auto& check = GetCache().internetReachable;
    return !check || check();
}

void AdsPlacementObject::UpdateState() {
    // Indexing creates the entry on first use, with the lowest float as its last show time.
    // Reading it from the cache here picks up shows made through another object of the same
    // placement.
    CacheData& cache = GetCache().entries[_placement];
    _lastPassedLevel = cache.PlayedLevel;
    _lastShowTime = cache.LastShowTime;
    // Reset before the early returns below, so that a refresh that stops halfway leaves the
    // placement unavailable instead of keeping the previous verdict.
    _isAvailable = false;
    _adType = AdsType::Interstitial;

    auto& db = data::Db::Instance();
    auto user = db.User();
    const auto& config = Ads::Config();
    if (!config || !user) {
        // Start-up sets both before anything offers an ad; until then nothing is offered.
        engine::Debug::LogWarningFormat("[ADS]: NO ads for placement: {} before {} loaded",
                                        ToString(_placement),
                                        config ? "the player's data is" : "the ads configuration is");
        return;
    }
    // The player's highest level is the one compared with the level table. When no entry applies,
    // the lookup itself writes Interstitial into _adType.
    if (!config->TryGetAdsType(_placement, user->MaxLevel(), _adType)) {
        engine::Debug::LogFormat("[ADS]: NO ads for placement: {} no level: {}", ToString(_placement),
                                 user->MaxLevel());
        return;
    }

    auto remote = RemoteConfigService::Instance();
    const auto& session = db.Session();
    float now = Now();
    // The clock counts from start-up, so its reading is already the time since the application
    // started.
    float timeAfterAppStart = now;
    float timeAfterLevelStart = now - session.LevelStartTime;
    // Before any show this subtracts the lowest float, which gives a huge but finite number,
    // larger than any ordinary delay.
    float timeAfterLastShow = now - _lastShowTime;
    float delayForAppStart = 0;
    float delayForLastShow = 0;
    // The start-up delay applies to interstitials alone, with a separate value for the first
    // session. For a rewarded ad it stays 0, which is met as soon as the clock has moved.
    if (_adType == AdsType::Interstitial) {
        delayForAppStart =
            remote->GetConfigValue(session.Number() > 1 ? RemoteConfigService::SkipAfterAppStart
                                                        : RemoteConfigService::SkipAfterFirstAppStart);
        delayForLastShow = remote->GetConfigValue(RemoteConfigService::SkipAfterAnyInterstitial);
    } else {
        delayForLastShow = remote->GetConfigValue(RemoteConfigService::SkipAfterAnyRewarded);
    }
    float delayForLevelStart = remote->GetConfigValue(RemoteConfigService::SkipAfterStartLevel);

    // All three waits must be over, and each comparison is strict. With the level started at 70, a
    // delay of 30 and a clock of 100, the 30 seconds passed are not more than 30, so the placement
    // stays unavailable.
    _isAvailable = timeAfterAppStart > delayForAppStart && timeAfterLevelStart > delayForLevelStart &&
                   timeAfterLastShow > delayForLastShow;

    engine::Debug::Log(fmt::format(
        "[ADS]: Update state for placement: {} type: {}\ntime_after_app_start: {}\ntime_after_level_start: "
        "{}\n"
        "time_after_last_show: {}\ndelay_for_app_start: {}\ndelay_for_level_start: {}\ndelay_for_last_show: "
        "{}\n"
        "RESULT: is available {}\n",
        ToString(_placement), ToString(_adType), timeAfterAppStart, timeAfterLevelStart, timeAfterLastShow,
        delayForAppStart, delayForLevelStart, delayForLastShow, _isAvailable ? "True" : "False"));
}

bool AdsPlacementObject::IsAdsLoaded() const {
    if (Ads::IsAdReady(_adType)) return true;
    // The substitution goes one way: a loaded rewarded ad never makes an interstitial placement
    // ready.
    return _adType == AdsType::Rewarded && Ads::IsAdReady(AdsType::Interstitial);
}

AdsType AdsPlacementObject::ShowType() const {
    // Falls back without asking whether an interstitial is loaded, so the answer means something
    // only together with IsAdsLoaded.
    if (_adType == AdsType::Rewarded && !Ads::IsAdReady(AdsType::Rewarded)) return AdsType::Interstitial;
    return _adType;
}

void AdsPlacementObject::OnShown() {
    // Reports the configured type, not the one ShowType would pick: the offer stays rewarded even
    // if an interstitial ends up being shown.
    Analytics::Ads::Offer(_adType, PlacementName(_placement));
}

void AdsPlacementObject::SetAsShown() {
    // What is stored as the played level is the session's count of level starts, not a level
    // number.
    _lastPassedLevel = data::Db::Instance().Session().LevelStartCount;
    _lastShowTime = Now();
    CacheData& cache = GetCache().entries[_placement];
    cache.PlayedLevel = _lastPassedLevel;
    cache.LastShowTime = _lastShowTime;
}

float AdsPlacementObject::GetInterval() const {
    AdsTimeInterval interval;
    const auto& config = Ads::Config();
    // A configuration that has not been set yet gives 0 too.
    return config && config->TryGetTimeData(_placement, interval) ? interval.Time : 0.0f;
}

void AdsPlacementObject::RecordView(AdsType type) {
    auto user = data::Db::Instance().User();
    // Without a player neither the counters nor the totals event are touched.
    if (!user) return;
    // The type counted is the one passed in, and both callers pass the type shown: a rewarded
    // placement that fell back to an interstitial adds an interstitial view.
    if (type == AdsType::Interstitial)
        user->SetInterstitialAdViews(user->InterstitialAdViews() + 1);
    else
        user->SetRewardedAdViews(user->RewardedAdViews() + 1);
    Analytics::Ads::LogTotalViews(user->RewardedAdViews(), user->InterstitialAdViews());
}

// The owner may be gone when the ad ends (a dialog closed meanwhile), so after the await only locals are
// used: these coroutines never touch the placement object again.
engine::tasks::Task<AdsResult> AdsPlacementObject::Show() {
    const std::string name = PlacementName(_placement);
    const AdsType showType = ShowType();
    const bool canShow = _isAvailable && IsAdsLoaded();
    Analytics::Ads::Request(showType, name, canShow);
    if (!canShow) {
        engine::Debug::LogFormat("[ADS]: {} NOT ready at {} place!", ToString(showType), name);
        co_return AdsResult::Error;
    }
    engine::Debug::LogFormat("[ADS]: {} will be shown at {} place!", ToString(showType), name);
    // Stamped before the await, so a show that fails or is skipped also restarts the wait for this
    // placement, and no member has to be written afterwards.
    SetAsShown();
    AdsResult result = co_await Ads::ShowAds(showType, name);
    engine::Debug::LogFormat("[ADS]: {} finished at {} place with result {}", ToString(showType), name,
                             ToString(result));
    if (result == AdsResult::Success) RecordView(showType);
    co_return result;
}

engine::tasks::Task<AdsDetailedResult> AdsPlacementObject::TryShow() {
    const std::string name = PlacementName(_placement);
    const AdsType showType = ShowType();
    AdsDetailedResult result;
    // The first reason that applies wins. The first two errors carry the configured type, while
    // NotReady carries the type a show would have used.
    if (!_isAvailable)
        result = AdsDetailedResult::FromError(_adType, name, AdsErrorType::Unavailable, "");
    else if (!IsInternetReachable())
        result = AdsDetailedResult::FromError(_adType, name, AdsErrorType::NoInternet, "");
    else if (!IsAdsLoaded())
        result = AdsDetailedResult::FromError(showType, name, AdsErrorType::NotReady, "");

    const bool ready = IsAdsLoaded() && _isAvailable;
    Analytics::Ads::Request(showType, name, ready);
    if (!ready) {
        engine::Debug::LogFormat("[ADS]: {} NOT ready at {} place!", ToString(showType), name);
        Analytics::Ads::Fail(result);
        co_return result;
    }
    engine::Debug::LogFormat("[ADS]: {} will be shown at {} place!", ToString(showType), name);
    SetAsShown();
    AdsResult shown = co_await Ads::ShowAds(showType, name);
    engine::Debug::LogFormat("[ADS]: {} finished at {} place with result {}", ToString(showType), name,
                             ToString(shown));
    if (shown == AdsResult::Success) {
        RecordView(showType);
        // The click flag is fixed to false because the AdsResult awaited above says nothing about
        // clicks.
        co_return AdsDetailedResult::FromSuccess(showType, name, false);
    }
    // Success has returned by now, so the last branch catches only values outside the enumeration.
    AdsErrorType error = shown == AdsResult::Error  ? AdsErrorType::ShowFailed
                         : shown == AdsResult::Skip ? AdsErrorType::Skip
                                                    : AdsErrorType::Error;
    result = AdsDetailedResult::FromError(showType, name, error, "");
    Analytics::Ads::Fail(result);
    co_return result;
}

}  // namespace game::services
