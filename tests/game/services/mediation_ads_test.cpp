// The mediation provider over the local test network: initialisation with consent and privacy flags,
// when it becomes the facade's provider, the result of each kind of show, load retries and lifetimes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/services/ads.h"
#include "game/services/empty_ads_provider.h"
#include "game/services/local_mediation_service.h"
#include "game/services/mediation_ads_controller.h"
#include "support/engine_fixture.h"
#include "tests/game/support/recording_analytics.h"

using namespace game::services;

namespace {

// Nine lower-case hexadecimal digits, the form Initialize demands.
constexpr const char* kKey = "1a2b3c4d5";
// Has to match the default step of Frames, or Seconds() would cover a different stretch of game
// time.
constexpr int kFramesPerSecond = 60;

// Connects a controller to a local service and an analytics recorder. The fixture keeps a share of
// the service, so its counters and late events can still be examined when the controller is gone.
class MediationTest : public testsupport::EngineTest {
protected:
    MediationTest() { analytics = testsupport::RecordingAnalytics::Install(); }
    // Stops short of Initialize so that a test can still change the key, the flags or the active
    // state. The reference is good only as long as the game object and its engine live.
    MediationAdsController& Make() {
        auto* controller = engine::GameObject::Create("mediation")->AddComponent<MediationAdsController>();
        controller->SetService(service);
        controller->SetAppKey(kKey);
        return *controller;
    }
    // Initialised and loaded: both kinds ready.
    MediationAdsController& Ready() {
        // Initialisation ends on the next frame and a load takes about half a second, so one
        // second covers both.
        auto& controller = Make();
        controller.Initialize();
        Seconds(1);
        return controller;
    }
    // Fractions of a frame are dropped: 0.5 s runs 30 frames and 1.6 s runs 96.
    void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond)); }
    // Matches the service tag as well as the name, so an event sent to the wrong service is
    // missing from the result: ad_impression counts under "A", other events under "M". The calls
    // keep the order in which they were made.
    std::vector<testsupport::RecordingAnalytics::Call> Calls(const std::string& event) const {
        std::vector<testsupport::RecordingAnalytics::Call> out;
        for (auto& c : analytics->calls)
            if (c.event == event && c.service == (event == "ad_impression" ? "A" : "M")) out.push_back(c);
        return out;
    }
    std::shared_ptr<LocalMediationService> service = std::make_shared<LocalMediationService>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics;
};

TEST_F(MediationTest, InitialisationPassesConsentAndPrivacyFlags) {
    struct Case {
        const char* name;
        std::optional<std::string> preference;
        bool consent;
    };
    // Consent follows from the digits 2878 standing together anywhere in the text, so 128781
    // counts although it is a longer number. In 287.8 the dot separates them, and the answer is
    // no.
    const Case cases[] = {
        {"absent", std::nullopt, false},    {"empty", "", false},
        {"listed", "2~1.2878.3~dv.", true}, {"inside a longer number", "2~128781", true},
        {"split", "2~287.8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Log().Clear();
        // The service remembers what it was told, so a fresh one per case keeps the previous
        // consent and counters out of the checks.
        service = std::make_shared<LocalMediationService>();
        if (c.preference)
            engine->Service<engine::platform::PlayerPrefs>().SetString("IABTCF_AddtlConsent", *c.preference);
        auto& controller = Make();
        // Both flags go in before Initialize, because it hands them to the service during the
        // call: the checks on them below run before any frame.
        controller.SetRunTestSuite(true);
        controller.SetIsDebug(true);
        controller.Initialize();
        EXPECT_EQ(service->Consent(), c.consent);
        EXPECT_TRUE(service->AppKeyIs(kKey));
        EXPECT_EQ(service->AdUnits(), (std::vector<MediationAdUnit>{MediationAdUnit::RewardedVideo,
                                                                    MediationAdUnit::Interstitial}));
        // The whole map is compared, so an entry too many fails just as a missing or changed one
        // does.
        EXPECT_EQ(service->MetaData(), (std::map<std::string, std::string>{
                                           {"do_not_sell", "true"},
                                           {"is_child_directed", "false"},
                                           {"is_test_suite", "enable"},
                                           {MediationAdsController::kNetworkChildProtectionKey, "false"}}));
        EXPECT_TRUE(service->PausesGame());
        EXPECT_TRUE(service->TracksNetworkState());
        EXPECT_TRUE(service->AdaptersDebug());
        // The settings have arrived by now, but completion is reported on a later frame, and the
        // test suite and first load are checked after that.
        EXPECT_FALSE(controller.IsInitialized());
        Frames(1);
        EXPECT_TRUE(controller.IsInitialized());
        EXPECT_TRUE(service->TestSuiteLaunched());
        EXPECT_EQ(service->InterstitialLoadRequests(), 1);
        // The preference is only read.
        EXPECT_EQ(engine->Service<engine::platform::PlayerPrefs>().HasKey("IABTCF_AddtlConsent"),
                  c.preference.has_value());
        // The app key must not reach the log, not even with debugging switched on.
        for (auto& e : Log().Entries()) EXPECT_EQ(e.message.find(kKey), std::string::npos) << e.message;
    }
}

TEST_F(MediationTest, AKeyThatIsNoAppKeyIsRefusedWithoutShowingIt) {
    // Each key breaks the form in one way: nothing at all, upper case, eight digits, ten digits,
    // and a letter beyond f.
    for (const char* key : {"", "1A2B3C4D5", "1a2b3c4d", "1a2b3c4d5e", "1a2b3c4g5"}) {
        SCOPED_TRACE(key);
        Log().Clear();
        auto& controller = Make();
        controller.SetAppKey(key);
        controller.Initialize();
        Frames(2);
        EXPECT_FALSE(controller.IsInitialized());
        EXPECT_FALSE(service->IsInitialized());
        EXPECT_TRUE(Log().Contains(engine::LogType::Error, "not 9 lower-case hexadecimal digits"));
        // An empty text is found at position 0 of any message, so the search would fail for the
        // empty key without proving anything.
        if (*key) {
            for (auto& e : Log().Entries()) EXPECT_EQ(e.message.find(key), std::string::npos) << e.message;
        }
    }
}

TEST_F(MediationTest, BecomesTheProviderOnlyWhenInitialisedAndActive) {
    auto before = std::make_shared<EmptyAdsProvider>();
    Ads::SetCurrent(before);
    auto& controller = Make();
    // Ready() shows that a controller is active from the start, so it is switched off here before
    // initialisation can complete.
    controller.SetActive(false);
    controller.Initialize();
    EXPECT_EQ(Ads::Current(), before);
    Frames(1);
    ASSERT_TRUE(controller.IsInitialized());
    // Completing while inactive does not leave the old provider in place: the facade now holds a
    // different one, which is again an EmptyAdsProvider.
    EXPECT_NE(Ads::Current(), before);
    EXPECT_NE(std::dynamic_pointer_cast<EmptyAdsProvider>(Ads::Current()), nullptr);
    // Takes effect within the call, with no frame in between.
    controller.SetActive(true);
    EXPECT_EQ(Ads::Current(), controller.Provider());
    EXPECT_TRUE(Log().Contains("[ADS]: Mediation is now the ads provider"));

    // Before anything has loaded nothing is ready, and a show ends as Error at once.
    std::optional<AdsResult> result;
    // The callback has run by the time ShowAds returns, which is why the result can be read
    // without advancing a frame.
    Ads::ShowAds([&](AdsResult r) { result = r; }, AdsType::Rewarded, "revive");
    EXPECT_EQ(result, AdsResult::Error);
    Seconds(1);
    EXPECT_TRUE(Ads::IsAdReady(AdsType::Rewarded));
    EXPECT_TRUE(Ads::IsAdReady(AdsType::Interstitial));
}

TEST_F(MediationTest, ShowResults) {
    struct Case {
        const char* name;
        AdsType type;
        MediationShowOutcome outcome;
        AdsResult result;
        const char* text;
    };
    // A rewarded ad closed early still counts as Success and is reported as "Watched"; only a
    // failed show gives Error, reported as "Canceled".
    const Case cases[] = {
        {"rewarded watched", AdsType::Rewarded, MediationShowOutcome::Watched, AdsResult::Success, "Watched"},
        {"rewarded clicked", AdsType::Rewarded, MediationShowOutcome::Clicked, AdsResult::Success, "Clicked"},
        {"rewarded closed early", AdsType::Rewarded, MediationShowOutcome::ClosedEarly, AdsResult::Success,
         "Watched"},
        {"rewarded failed", AdsType::Rewarded, MediationShowOutcome::ShowFailed, AdsResult::Error,
         "Canceled"},
        {"interstitial watched", AdsType::Interstitial, MediationShowOutcome::Watched, AdsResult::Success,
         "Watched"},
        {"interstitial clicked", AdsType::Interstitial, MediationShowOutcome::Clicked, AdsResult::Success,
         "Clicked"},
        {"interstitial failed", AdsType::Interstitial, MediationShowOutcome::ShowFailed, AdsResult::Error,
         "Canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        analytics = testsupport::RecordingAnalytics::Install();
        // Ready() passes the service on to the controller, so the new one must be in place before
        // that call.
        service = std::make_shared<LocalMediationService>();
        auto& controller = Ready();
        // The outcome is queued ahead of the show that is to use it.
        service->QueueShowOutcome(c.outcome);
        auto shown = Ads::ShowAds(c.type, "booster");
        EXPECT_TRUE(controller.IsAdsShowing());
        EXPECT_TRUE(Ads::IsAdsShowing());
        // A show lasts about a second: it is still open after 0.5 s and has ended after 1.1 s.
        Seconds(0.5f);
        EXPECT_FALSE(shown.IsCompleted());
        Seconds(0.6f);
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(shown.GetResult(), c.result);
        EXPECT_FALSE(controller.IsAdsShowing());

        auto shows = Calls("video_ads_started");
        ASSERT_EQ(shows.size(), 1u);
        std::string adType =
            c.type == AdsType::Rewarded ? "\"ad_type\":\"rewarded\"" : "\"ad_type\":\"interstitial\"";
        EXPECT_NE(shows[0].params.find(adType), std::string::npos) << shows[0].params;
        auto finished = Calls("video_ads_success");
        ASSERT_EQ(finished.size(), 1u);  // one result even when rewarded and closed both arrive
        EXPECT_NE(finished[0].params.find(adType), std::string::npos);
        // Key and quotes are part of the search, so the text has to be the complete value and not
        // a piece of another one.
        EXPECT_NE(finished[0].params.find(std::string("\"result\":\"") + c.text + "\""), std::string::npos)
            << finished[0].params;
        auto impressions = Calls("ad_impression");
        // An impression is reported for a successful show and not for a failed one.
        ASSERT_EQ(impressions.size(), c.result == AdsResult::Success ? 1u : 0u);
        if (!impressions.empty()) {
            EXPECT_NE(impressions[0].params.find("\"ad_placement\":\"booster\""), std::string::npos);
        }
        // Every result asks for an interstitial when none is loaded.
        Seconds(1);
        EXPECT_TRUE(controller.IsInterstitialAdReady());
    }
}

// The click of the first show has to be forgotten before the second reports, or both would read
// "Clicked". The queued outcomes are used up in order, one for each show.
TEST_F(MediationTest, AClickDoesNotCarryOverToTheNextShow) {
    Ready();
    service->QueueShowOutcome(MediationShowOutcome::Clicked);
    service->QueueShowOutcome(MediationShowOutcome::Watched);
    for (int i = 0; i < 2; ++i) {
        auto shown = Ads::ShowAds(AdsType::Interstitial, "win_screen_show");
        // Covers the show of about a second and the half-second load that has the next
        // interstitial ready.
        Seconds(2);
        EXPECT_EQ(shown.GetResult(), AdsResult::Success);
    }
    auto finished = Calls("video_ads_success");
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NE(finished[0].params.find("\"result\":\"Clicked\""), std::string::npos);
    EXPECT_NE(finished[1].params.find("\"result\":\"Watched\""), std::string::npos);
}

TEST_F(MediationTest, FailedInterstitialLoadsAreRetriedEverySecond) {
    // Set before Initialize, because completing it already makes the first request.
    service->FailInterstitialLoads(2);
    auto& controller = Make();
    controller.Initialize();
    Frames(1);
    EXPECT_EQ(service->InterstitialLoadRequests(), 1);
    // Each failure (0.5 s into a load) asks again a second later, on game time.
    Seconds(1.6f);
    EXPECT_EQ(service->InterstitialLoadRequests(), 2);
    EXPECT_FALSE(controller.IsInterstitialAdReady());
    Seconds(1.5f);
    EXPECT_EQ(service->InterstitialLoadRequests(), 3);
    Seconds(0.5f);
    EXPECT_TRUE(controller.IsInterstitialAdReady());
    // Once an interstitial is loaded the retries end, so three more seconds add no request.
    Seconds(3);
    EXPECT_EQ(service->InterstitialLoadRequests(), 3);
}

TEST_F(MediationTest, NoShowIsLeftWaiting) {
    auto& controller = Ready();
    // A direct second show ends the first one.
    std::vector<AdsResult> first, second;
    controller.ShowInterstitial([&](AdsResult r) { first.push_back(r); }, "booster");
    controller.ShowRewardAds([&](AdsResult r) { second.push_back(r); }, "revive");
    EXPECT_EQ(first, std::vector<AdsResult>{AdsResult::Error});
    Seconds(2);
    EXPECT_EQ(first.size(), 1u);
    // The network was still busy with the first: its show-failed event ends the second.
    EXPECT_EQ(second, std::vector<AdsResult>{AdsResult::Error});

    // The controller destroyed during a show ends it; the facade's handle then answers for it.
    Seconds(1);
    auto shown = Ads::ShowAds(AdsType::Interstitial, "booster");
    // From the next frame on the controller reference must not be used; the remaining checks go
    // through the facade.
    engine::Object::Destroy(controller.GetGameObject());
    Frames(1);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.GetResult(), AdsResult::Error);
    Seconds(2);  // the service's late events reach nobody
    EXPECT_FALSE(Ads::IsAdReady(AdsType::Interstitial));
    EXPECT_FALSE(Ads::IsAdsShowing());
    EXPECT_EQ(Ads::ShowAds(AdsType::Rewarded, "revive").GetResult(), AdsResult::Error);
}

TEST_F(MediationTest, PauseIsForwarded) {
    Ready();
    engine->SendApplicationPause(true);
    EXPECT_TRUE(service->IsPaused());
    engine->SendApplicationPause(false);
    EXPECT_FALSE(service->IsPaused());
    // Takes the service directly and needs no controller, and the count of 1 below comes from this
    // call alone.
    MediationAdsController::ValidateIntegration(*service);
    EXPECT_EQ(service->Validations(), 1);
}

}  // namespace
