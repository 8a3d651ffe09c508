// The ads configuration lookups, the placement rules over a manual clock, and a placement's shows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/time.h"
#include "game/services/ads.h"
#include "game/services/ads_config.h"
#include "game/services/ads_placement_object.h"
#include "game/services/local_remote_config.h"
#include "game/services/remote_config_service.h"
#include "support/engine_fixture.h"
#include "tests/game/support/ads_test_support.h"
#include "tests/game/support/recording_analytics.h"

using namespace game::services;
using P = AdsPlacement;
using T = AdsType;

namespace {

TEST(AdsConfigTest, LookupsFindThePlacementsEntries) {
    // The lists are, in order, default types, types gated by level, minimum times and minimum
    // played levels.
    AdsConfig config({{P::Booster, T::Rewarded}, {P::Booster, T::Interstitial}},
                     {{P::Revive, 10, T::Interstitial},
                      {P::Revive, 3, T::Rewarded},
                      {P::Revive, 10, T::Rewarded},
                      {P::Booster, 5, T::Interstitial}},
                     {{P::Inaction, 45}, {P::Inaction, 10}, {P::Revive, 0.5f}}, {{P::WinScreenShow, 2}});
    struct Case {
        P placement;
        int level;
        bool found;
        T type;
    };
    const Case byLevel[] = {
        {P::Revive, 2, false, T::Interstitial},
        {P::Revive, 3, true, T::Rewarded},
        {P::Revive, 9, true, T::Rewarded},
        {P::Revive, 10, true, T::Interstitial},  // the highest level wins, the earliest on a tie
        {P::Revive, 1000, true, T::Interstitial},
        {P::Inaction, 99, false, T::Interstitial},
    };
    for (const Case& c : byLevel) {
        SCOPED_TRACE(ToString(c.placement) + " at " + std::to_string(c.level));
        // Starts as the other value, so the rows that find nothing also prove that a failed lookup
        // writes Interstitial rather than leaving the argument alone.
        T type = T::Rewarded;
        EXPECT_EQ(config.TryGetAdsType(c.placement, c.level, type), c.found);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(config.IsAdsAvailable(c.placement, c.level), c.found);
    }
    // The level-gated type, else the first default, else Interstitial.
    EXPECT_EQ(config.GetType(P::Booster, 4), T::Rewarded);
    // At level 4 the gate at 5 is still closed and the first default, Rewarded, applies; at 5 the
    // gated Interstitial overrides it.
    EXPECT_EQ(config.GetType(P::Booster, 5), T::Interstitial);
    EXPECT_EQ(config.GetType(P::Inaction, 5), T::Interstitial);
    T type = T::Rewarded;
    // Revive has level-gated entries but no default, and this lookup looks at the defaults alone.
    EXPECT_FALSE(config.TryGetDefaultType(P::Revive, type));
    EXPECT_EQ(type, T::Interstitial);

    AdsTimeInterval time;
    ASSERT_TRUE(config.TryGetTimeData(P::Inaction, time));
    // Inaction is listed with 45 and then 10: the first entry wins, not the shortest.
    EXPECT_EQ(time.Time, 45);
    // The time must be exceeded, not just reached: 45 fails and 45.5 passes. A placement without a
    // time entry, such as Booster, has no limit even at 0.
    EXPECT_FALSE(config.IsAdsAvailableByTime(P::Inaction, 45));
    EXPECT_TRUE(config.IsAdsAvailableByTime(P::Inaction, 45.5f));
    EXPECT_TRUE(config.IsAdsAvailableByTime(P::Booster, 0));
    // This overload needs both the level and the time. Level 3 is enough for Revive, but 0.5 s
    // only equals its interval, so the type is found at 1 s and not at 0.5.
    EXPECT_FALSE(config.TryGetAdsType(P::Revive, 3, 0.5f, type));
    EXPECT_TRUE(config.TryGetAdsType(P::Revive, 3, 1.0f, type));
    // Played levels are strict as well: 2 is refused and 3 passes, while Revive, without an entry,
    // passes at 0.
    EXPECT_FALSE(config.IsAdsAvailableByPlayedLevels(P::WinScreenShow, 2));
    EXPECT_TRUE(config.IsAdsAvailableByPlayedLevels(P::WinScreenShow, 3));
    EXPECT_TRUE(config.IsAdsAvailableByPlayedLevels(P::Revive, 0));
}

class AdsConfigAssetTest : public testsupport::EngineTest {};

TEST_F(AdsConfigAssetTest, TheShippedAssetLoadsAndABrokenOneGivesAnEmptyConfiguration) {
    auto shipped = AdsConfig::Load();
    // The load finishes on the frame loop, so its result may be read only after a frame.
    Frames(1);
    ASSERT_TRUE(shipped.IsCompletedSuccessfully());
    T type;
    EXPECT_TRUE(shipped.GetResult()->TryGetAdsType(P::Revive, 0, type));
    EXPECT_EQ(type, T::Rewarded);
    EXPECT_EQ(Log().Entries().size(), 0u);

    // The first text is valid JSON with an unknown placement name, the second is not JSON at all.
    // Both still complete the task successfully, with an empty configuration and an error in the
    // log.
    const char* broken[] = {R"({"_defaultTypes": [{"Placement": "Nowhere", "Type": "Rewarded"}]})",
                            "not json"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Log().Clear();
        testsupport::TempDir root;
        std::filesystem::create_directories(root.Path() + "/Config");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load starts.
        std::ofstream(root.File("Config/AdsConfig.json")) << text;
        // Moves the catalogue's root, so that the unchanged asset name resolves to the broken
        // file.
        engine->Service<engine::assets::AssetCatalogue>().SetRoot(root.Path());
        auto loaded = AdsConfig::Load();
        Frames(1);
        ASSERT_TRUE(loaded.IsCompletedSuccessfully());
        // The shipped asset already allows Revive at level 0, so a refusal at 100 shows that
        // nothing of it was used.
        EXPECT_FALSE(loaded.GetResult()->IsAdsAvailable(P::Revive, 100));
        EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                                   "[ADS]: Cannot load the ads configuration: Config/AdsConfig"));
    }
}

// The saved data, a configuration where every placement shows from level 0, and a scripted provider.
class PlacementTest : public testsupport::EngineTest {
protected:
    PlacementTest() {
        Ads::SetCurrent(provider);
        Configure(T::Interstitial);
        analytics = testsupport::RecordingAnalytics::Install();
    }
    // Replaces the whole configuration. Every placement gets the given type from level 0, and
    // Booster also gets Rewarded from level 4; as the highest reached level wins, Booster is
    // Rewarded from there whatever the argument.
    void Configure(T type, std::vector<AdsTimeInterval> timings = {}) {
        std::vector<AdsLevelingData> levels;
        for (P p : kAdsPlacements) levels.push_back({p, 0, type});
        levels.push_back({P::Booster, 4, T::Rewarded});
        Ads::SetConfig(std::make_shared<AdsConfig>(std::vector<AdsPlacementInfo>{}, levels, timings,
                                                   std::vector<AdsLevelsInterval>{}));
    }
    // Real time moves in quarter seconds, which add up exactly.
    void AdvanceTo(double seconds) {
        while (engine::Time::RealtimeSinceStartup() < seconds) Frames(1, 0.25f);
    }
    testsupport::ScopedDb db;
    // The test keeps its own pointer to the provider in use, to set which ads are loaded and to
    // answer a show that is still pending.
    std::shared_ptr<testsupport::ScriptedAdsProvider> provider =
        std::make_shared<testsupport::ScriptedAdsProvider>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics;
};

// Times are seconds of real time since startup. A case must have its current time at or after its
// last show, because the clock only moves forward.
struct RuleCase {
    const char* name;
    T type;
    int session;
    float levelStart;  // NaN: outside levels
    float lastShow;    // NaN: never shown
    float now;
    bool available;
};

class PlacementRuleTest : public PlacementTest, public ::testing::WithParamInterface<RuleCase> {};

// The steps follow the clock: first the last show, then the level start, then the moment of the
// question. The availability is worked out in UpdateState and only read afterwards.
TEST_P(PlacementRuleTest, AllowsOrDenies) {
    const RuleCase& c = GetParam();
    Configure(c.type);
    // Assigning a new session overwrites all of it, so this must come before the level start time
    // is set.
    db->Session() = game::data::Session(c.session);
    // NaN is unequal even to itself, so a comparison with kNone would never match; only isnan
    // tells that the value is absent.
    if (!std::isnan(c.lastShow)) {
        AdvanceTo(c.lastShow);
        // Another object of the same placement: the last show is the placement's, not the object's.
        AdsPlacementObject(P::LoseScreenShow).SetAsShown();
    }
    // The level start is a stored value and can be set directly, whereas the last show is stamped
    // with the clock, which had to be moved there first.
    if (!std::isnan(c.levelStart)) db->Session().LevelStartTime = c.levelStart;
    AdvanceTo(c.now);
    AdsPlacementObject placement(P::LoseScreenShow);
    placement.UpdateState();
    EXPECT_EQ(placement.IsAvailable(), c.available);
    EXPECT_EQ(placement.AdType(), c.type);
    EXPECT_TRUE(
        Log().Contains(std::string("RESULT: is available ") + (c.available ? "True" : "False") + "\n"));
}

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
// The cases come in pairs around each limit: exactly at it is denied, a quarter second later is
// allowed. For AfterInterstitialAfter20, 120.25 - 100 = 20.25 s, above 20. In AllButLevelStart the
// app start (160 s) and the last show (60 s) pass, but the level began only 10 s ago, below 30, so
// the ad is denied.
const RuleCase kRuleCases[] = {
    // First start: interstitials wait 60 s, strictly.
    {"FirstStartAt59", T::Interstitial, 1, kNone, kNone, 59.75f, false},
    {"FirstStartAt60", T::Interstitial, 1, kNone, kNone, 60, false},
    {"FirstStartAfter60", T::Interstitial, 1, kNone, kNone, 60.25f, true},
    // Later starts: 30 s.
    {"AppStartAt30", T::Interstitial, 2, kNone, kNone, 30, false},
    {"AppStartAfter30", T::Interstitial, 2, kNone, kNone, 30.25f, true},
    {"AppStartLaterSessionAt45", T::Interstitial, 7, kNone, kNone, 45, true},
    // Rewarded ads ignore the start.
    {"RewardedRightAfterFirstStart", T::Rewarded, 1, kNone, kNone, 0.25f, true},
    // 30 s after a level starts, for both kinds.
    {"InterstitialLevelStartAt30", T::Interstitial, 2, 100, kNone, 130, false},
    {"InterstitialLevelStartAfter30", T::Interstitial, 2, 100, kNone, 130.25f, true},
    {"RewardedLevelStartAt30", T::Rewarded, 1, 10, kNone, 40, false},
    {"RewardedLevelStartAfter30", T::Rewarded, 1, 10, kNone, 40.25f, true},
    // 20 s after the placement's last interstitial, 30 s after its last rewarded.
    {"AfterInterstitialAt20", T::Interstitial, 2, kNone, 100, 120, false},
    {"AfterInterstitialAfter20", T::Interstitial, 2, kNone, 100, 120.25f, true},
    {"AfterRewardedAt20", T::Rewarded, 1, kNone, 100, 120.25f, false},
    {"AfterRewardedAt30", T::Rewarded, 1, kNone, 100, 130, false},
    {"AfterRewardedAfter30", T::Rewarded, 1, kNone, 100, 130.25f, true},
    // Every rule must pass.
    {"AllButLevelStart", T::Interstitial, 2, 150, 100, 160, false},
};
// The test framework accepts only unique names of letters, digits and underscores, which the name
// field of each case has to respect.
INSTANTIATE_TEST_SUITE_P(Rules, PlacementRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, UnconfiguredOrTooEarlyPlacementsAreUnavailable) {
    // Far beyond the start delays, so that only the configuration and the level decide below.
    AdvanceTo(100);
    db->User()->SetMaxLevel(3);
    AdsPlacementObject booster(P::Booster);  // from level 4 only... and level 0 as interstitial
    // A default type alone does not open a placement: with the highest level at 3 and the gate at
    // 4, Booster is unavailable, and its type falls to Interstitial although the default says
    // Rewarded.
    Ads::SetConfig(std::make_shared<AdsConfig>(std::vector<AdsPlacementInfo>{{P::Booster, T::Rewarded}},
                                               std::vector<AdsLevelingData>{{P::Booster, 4, T::Rewarded}},
                                               std::vector<AdsTimeInterval>{},
                                               std::vector<AdsLevelsInterval>{}));
    booster.UpdateState();
    EXPECT_FALSE(booster.IsAvailable());
    EXPECT_EQ(booster.AdType(), T::Interstitial);
    EXPECT_TRUE(Log().Contains("[ADS]: NO ads for placement: Booster no level: 3"));
    // The same object is asked again: UpdateState reads the level and the configuration anew each
    // time, so no new object is needed.
    db->User()->SetMaxLevel(4);
    booster.UpdateState();
    EXPECT_TRUE(booster.IsAvailable());
    EXPECT_EQ(booster.AdType(), T::Rewarded);

    // Without a configuration nothing is offered, and nothing fails.
    Ads::SetConfig(nullptr);
    booster.UpdateState();
    EXPECT_FALSE(booster.IsAvailable());
    EXPECT_EQ(booster.GetInterval(), 0);
}

TEST_F(PlacementTest, TheStateMessageHasItsEightLines) {
    // One second past the 60 s that an interstitial waits in the first session, which makes the
    // result True.
    AdvanceTo(61);
    AdsPlacementObject placement(P::Revive);
    placement.UpdateState();
    // 3.4028235e+38 is the largest float. It is printed for the level start and the last show when
    // neither has happened, so those two delays count as long past.
    EXPECT_TRUE(Log().Contains(
        "[ADS]: Update state for placement: Revive type: Interstitial\ntime_after_app_start: 61\n"
        "time_after_level_start: 3.4028235e+38\ntime_after_last_show: 3.4028235e+38\ndelay_for_app_start: "
        "60\n"
        "delay_for_level_start: 30\ndelay_for_last_show: 20\nRESULT: is available True\n"));
}

TEST_F(PlacementTest, RemoteValuesOverrideTheTimings) {
    // Written before the service is created, so that the values are there when it reads its file.
    std::ofstream(dataDir.File(LocalRemoteConfig::FileName))
        << R"({"skip_after_first_app_start": 5, "skip_after_any_interstitial": -1})";
    RemoteConfigService::Create(std::make_shared<LocalRemoteConfig>());
    // Gives the remote configuration the frames it needs to become ready, and also stops the clock
    // exactly on the overridden delay of 5 s.
    AdvanceTo(5);
    ASSERT_TRUE(RemoteConfigService::Instance()->IsRemoteConfigReady());
    AdsPlacementObject placement(P::WinScreenShow);
    placement.UpdateState();
    EXPECT_FALSE(placement.IsAvailable());  // exactly 5 s
    AdvanceTo(5.25);
    // No time passes between this show and the next check: 0 s is above the remote -1, but would
    // not be above the usual 20.
    placement.SetAsShown();
    placement.UpdateState();
    // A negative delay never holds an ad back, even right after a show.
    EXPECT_TRUE(placement.IsAvailable());
}

TEST_F(PlacementTest, RewardedPlacementFallsBackToAnInterstitial) {
    Configure(T::Rewarded);
    // In a first session 10 s is too early for an interstitial but not for a rewarded ad. The
    // rules follow the configured type, so the interstitial used as a fallback is not held back by
    // its own start delay.
    AdvanceTo(10);
    provider->interstitialReady = true;
    AdsPlacementObject placement(P::Revive);
    placement.UpdateState();
    ASSERT_TRUE(placement.IsReadyToFire());
    auto shown = placement.Show();
    ASSERT_EQ(provider->shows.size(), 1u);
    EXPECT_EQ(provider->shows[0].type, T::Interstitial);
    EXPECT_EQ(provider->shows[0].placement, "revive");
    // The show stays pending until the provider answers; the task then completes inside this call,
    // without a frame.
    provider->Answer(AdsResult::Success);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.GetResult(), AdsResult::Success);
    // The view is counted for the kind that was really shown, not for the configured one.
    EXPECT_EQ(db->User()->InterstitialAdViews(), 1);
    EXPECT_EQ(db->User()->RewardedAdViews(), 0);
    EXPECT_TRUE(db->User()->IsDirty());
    EXPECT_TRUE(Log().Contains("[ADS]: Interstitial will be shown at revive place!"));
    EXPECT_TRUE(Log().Contains("[ADS]: Interstitial finished at revive place with result Success"));
    // Other events are recorded too, so the flags gather over all calls and the order does not
    // matter.
    bool requested = false, total = false;
    for (auto& call : analytics->calls) {
        requested |= call.event == "video_ads_available" &&
                     call.params.find("\"ad_type\":\"interstitial\"") != std::string::npos;
        total |= call.event == "total_ad_views" && call.service == "A";
    }
    EXPECT_TRUE(requested);
    EXPECT_TRUE(total);

    // Neither kind ready: not ready to fire, and a show ends as Error without asking the provider.
    provider->interstitialReady = false;
    // 50 s after the show at 10 s, above the 30 s for a rewarded placement.
    AdvanceTo(60);
    placement.UpdateState();
    EXPECT_TRUE(placement.IsAvailable());
    // Availability covers the timing and level rules; being ready to fire also needs a loaded ad
    // of either kind.
    EXPECT_FALSE(placement.IsReadyToFire());
    auto refused = placement.Show();
    EXPECT_EQ(refused.GetResult(), AdsResult::Error);
    EXPECT_EQ(provider->shows.size(), 1u);
    EXPECT_TRUE(Log().Contains("[ADS]: Interstitial NOT ready at revive place!"));
}

TEST_F(PlacementTest, TryShowResults) {
    struct Case {
        const char* name;
        bool available;
        bool internet;
        bool loaded;
        std::optional<AdsResult> answer;  // the provider's, when the ad is shown
        AdsDetailedResult expected;
        int views;
    };
    const std::string name = "lose_screen_chest";
    using D = AdsDetailedResult;
    using E = AdsErrorType;
    // The rows fix the order of the checks: unavailable comes before offline, and offline before
    // not ready. Being offline matters only when nothing is loaded. With nothing loaded online the
    // error names Interstitial, the fallback, while the offline error still names Rewarded.
    const Case cases[] = {
        {"unavailable, offline",
         false,
         false,
         true,
         {},
         D::FromError(T::Rewarded, name, E::Unavailable, ""),
         0},
        {"offline, nothing loaded",
         true,
         false,
         false,
         {},
         D::FromError(T::Rewarded, name, E::NoInternet, ""),
         0},
        {"nothing loaded", true, true, false, {}, D::FromError(T::Interstitial, name, E::NotReady, ""), 0},
        {"offline but loaded", true, false, true, AdsResult::Success,
         D::FromSuccess(T::Rewarded, name, false), 1},
        {"shown", true, true, true, AdsResult::Success, D::FromSuccess(T::Rewarded, name, false), 1},
        {"provider error", true, true, true, AdsResult::Error,
         D::FromError(T::Rewarded, name, E::ShowFailed, ""), 0},
        {"skipped", true, true, true, AdsResult::Skip, D::FromError(T::Rewarded, name, E::Skip, ""), 0},
    };
    Configure(T::Rewarded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine goes before the new one is made, since assigning directly would have both
        // alive at once. Each case needs a fresh start: a last show carried over from an earlier
        // case would deny this one for 30 s.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Ads::SetCurrent(provider);
        Configure(T::Rewarded);
        // The provider and the saved user outlive the engine, so their counts are reset by hand.
        provider->shows.clear();
        db->User()->SetRewardedAdViews(0);
        AdvanceTo(1);
        AdsPlacementObject placement(P::LoseScreenChest);
        // The level began 0.5 s before the check at 1 s, well inside the 30 s wait, which denies
        // the ad.
        if (!c.available) db->Session().LevelStartTime = 0.5f;
        placement.UpdateState();
        // Puts the session back outside levels for the next case. The placement keeps the state it
        // has already worked out, so TryShow still answers Unavailable.
        db->Session().LevelStartTime = std::numeric_limits<float>::lowest();
        ASSERT_EQ(placement.IsAvailable(), c.available);
        // The check is shared by all placement objects, so each case installs its own.
        AdsPlacementObject::SetInternetReachability([&c] { return c.internet; });
        provider->rewardedReady = c.loaded;

        auto result = placement.TryShow();
        // A refused show must not reach the provider at all.
        ASSERT_EQ(provider->shows.size(), c.answer ? 1u : 0u);
        if (c.answer) provider->Answer(*c.answer);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.GetResult(), c.expected);
        // Only a successful show counts as a view; an error or a skip leaves the count at 0.
        EXPECT_EQ(db->User()->RewardedAdViews(), c.views);
    }
}

TEST_F(PlacementTest, AShowCountsAsShownBeforeItEndsAndOutlivesItsObject) {
    AdvanceTo(100);
    provider->interstitialReady = true;
    // Held by a pointer so that it can be destroyed while its ad is still open.
    auto placement = std::make_unique<AdsPlacementObject>(P::WinScreenShow);
    placement->UpdateState();
    auto shown = placement->Show();
    placement.reset();  // the dialog that owned it closed during the ad
    AdsPlacementObject other(P::WinScreenShow);
    other.UpdateState();
    // The first ad has not ended yet, so the last show must have been stamped when it began.
    EXPECT_FALSE(other.IsAvailable());
    provider->Answer(AdsResult::Skip);
    // The answer still reaches the caller's task although the placement object has gone.
    EXPECT_EQ(shown.GetResult(), AdsResult::Skip);
    EXPECT_EQ(db->User()->InterstitialAdViews(), 0);
    // 20.25 s after the show began, just above the 20 s for interstitials. The skipped ad delayed
    // the next one all the same.
    AdvanceTo(120.25);
    other.UpdateState();
    EXPECT_TRUE(other.IsAvailable());
}

}  // namespace
