// The analytics' start-up: the first-launch flag and the mobile service's activation, the app services'
// check on a worker thread announced on the main thread, the game-analytics service's start, and the bridge
// that samples the frame rate, reports errors and the session's end and gives the coin count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "game/meta/meta_configs.h"
#include "game/services/analytics.h"
#include "game/services/app_services_initializer.h"
#include "game/services/application_analytics_bridge.h"
#include "game/services/game_stats_initializer.h"
#include "game/services/mobile_analytics_activator.h"
#include "tests/game/support/ads_test_support.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/recording_analytics.h"

namespace {

using game::services::Analytics;

// Runs the start-up code on a test engine and checks what reaches a recording analytics service.
// AnalyticsStartup installs that recorder, and Bridge builds on it with a saved user, a resources
// config and the component that turns engine signals into analytics events. ThreadedPlatform gives
// a fixed answer to the app services' check and notes the thread it ran on. Components do their
// work as frames run, so the tests run at least one frame after adding a component before they
// look for its effect.
class AnalyticsStartup : public testsupport::GameTest {
protected:
    // A base constructor runs before that of a derived fixture, so the recorder is already in
    // place when Bridge creates its component.
    AnalyticsStartup() { analytics = testsupport::RecordingAnalytics::Install(); }
    std::shared_ptr<testsupport::RecordingAnalytics> analytics;
};

TEST_F(AnalyticsStartup, TheFirstLaunchIsTheOneWithoutTheFlagAndLaterOnesUpdateTheInstallation) {
    auto& prefs = engine->Service<engine::platform::PlayerPrefs>();
    EXPECT_TRUE(game::services::MobileAnalyticsActivator::Activate());
    // The default of 1 would come back if the flag were absent, so 0 proves that Activate stored
    // it.
    EXPECT_EQ(prefs.GetInt("first_start", 1), 0);
    EXPECT_FALSE(game::services::MobileAnalyticsActivator::Activate());
    ASSERT_EQ(analytics->activations.size(), 2u);
    // The second field is false for a first launch and true for a later one, the opposite of what
    // Activate returns.
    EXPECT_FALSE(analytics->activations[0].second);
    EXPECT_TRUE(analytics->activations[1].second);
    EXPECT_TRUE(Log().Contains("It is FIRST APP START!"));
    EXPECT_TRUE(Log().Contains("It is NOT first app start!"));
}

TEST_F(AnalyticsStartup, AnApiKeyIsPassedOnOnlyInItsForm) {
    const char* good = "0a1b2c3d-4e5f-6789-abcd-ef0123456789";
    ::setenv(game::services::MobileAnalyticsActivator::API_KEY_SETTING, good, 1);
    game::services::MobileAnalyticsActivator::Activate();
    ::setenv(game::services::MobileAnalyticsActivator::API_KEY_SETTING, "not-a-key", 1);
    // The setting is read at each activation, so the new value takes effect at once. It belongs to
    // the whole process and is therefore unset before the first ASSERT, which could leave the test
    // early and pass the value on to later tests.
    game::services::MobileAnalyticsActivator::Activate();
    ::unsetenv(game::services::MobileAnalyticsActivator::API_KEY_SETTING);
    ASSERT_EQ(analytics->activations.size(), 2u);
    EXPECT_EQ(analytics->activations[0].first, good);
    // A malformed key does not stop the activation: it goes ahead with an empty key and an error
    // in the log.
    EXPECT_EQ(analytics->activations[1].first, "");
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "SLIDEMAZE_MOBILE_ANALYTICS_KEY is not a key"));
    EXPECT_FALSE(Log().Contains("not-a-key"));  // a key is never logged
}

// Checks on a worker thread of its own, as a platform would.
class ThreadedPlatform final : public game::services::IAppServicesPlatform {
public:
    explicit ThreadedPlatform(game::services::DependencyStatus status) : _status(status) {}
    game::services::DependencyStatus CheckAndFixDependencies() override {
        checkedOn = std::this_thread::get_id();
        return _status;
    }
    // A null app does not hold back the announcement; the available case below still expects
    // exactly one.
    std::shared_ptr<game::services::IRemoteConfigApp> DefaultApp() override { return nullptr; }
    // Written on the worker and read on the test's thread, hence atomic. A default id stands for
    // no thread and so tells that the check has not run.
    std::atomic<std::thread::id> checkedOn;

private:
    game::services::DependencyStatus _status;
};

TEST_F(AnalyticsStartup, TheAppServicesCheckRunsOnAWorkerAndIsAnnouncedOnTheMainThread) {
    for (auto status : {game::services::DependencyStatus::Available,
                        game::services::DependencyStatus::UnavailableMissing}) {
        const bool available = status == game::services::DependencyStatus::Available;
        SCOPED_TRACE(available ? "available" : "missing");
        // Drops the lines of the previous round, so that the error looked for below can only come
        // from this one.
        Log().Clear();
        auto platform = std::make_shared<ThreadedPlatform>(status);
        auto* init =
            engine::GameObject::Create("AppServices")->AddComponent<game::services::AppServicesInitializer>();
        // The platform and the listener are both set before the first frame, so no announcement
        // can be missed.
        init->SetPlatform(platform);
        std::vector<std::thread::id> announcedOn;
        init->InitializationSucceeded().Add([&](std::shared_ptr<game::services::IRemoteConfigApp>) {
            announcedOn.push_back(std::this_thread::get_id());
        });
        // The check's end arrives on the frame after the worker finished, however long that takes.
        for (int i = 0;
             i < 1000 && announcedOn.empty() && !Log().Contains(engine::LogType::Error, "UnavailableMissing");
             ++i) {
            Frames(1);
            // Gives the worker real time, since frames here can pass faster than it finishes. A
            // thousand rounds wait at least a second, then the checks below fail instead of the
            // test hanging.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Needed beside the next check: a default id also differs from this thread's, so that
        // check alone would pass if the platform were never asked.
        EXPECT_NE(platform->checkedOn.load(), std::thread::id());
        EXPECT_NE(platform->checkedOn.load(), std::this_thread::get_id());
        ASSERT_EQ(announcedOn.size(), available ? 1u : 0u);
        if (available) {
            EXPECT_EQ(announcedOn[0], std::this_thread::get_id());
        }
        EXPECT_EQ(Log().Contains(engine::LogType::Error, "UnavailableMissing"), !available);
        // The listener refers to announcedOn by reference, so the component is destroyed and given
        // a frame before that vector goes out of scope.
        engine::Object::Destroy(&init->GetGameObject());
        Frames(1);
    }
}

TEST_F(AnalyticsStartup, TheGameAnalyticsServiceFollowsTheAdImpressions) {
    engine::GameObject::Create("GameStats")->AddComponent<game::services::GameStatsInitializer>();
    Frames(1);
    Analytics::Ads::Impression(game::services::AdsImpressionInfo{"network", "unit", 0.5}, "revive");
    // Without this component an impression reaches only the "A" service, as the analytics facade's
    // own tests expect; the "G" entry comes from the initializer.
    EXPECT_EQ(analytics->Of("G", "impression").size(), 1u);
    EXPECT_EQ(analytics->Of("G", "impression")[0].params, "network revive");
}

class Bridge : public AnalyticsStartup {
protected:
    Bridge() {
        Catalogue().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        game::meta::MetaConfigs::RegisterTypes();
        // The temporary stream closes at the end of the statement, so the save is complete on disk
        // before the ScopedDb is made. Its 4 levels and 12 Gold return in the session's end event.
        std::ofstream(dataDir.File("User.json"))
            << R"({"_levelsPlayed":4,"_resources":{"_keys":["Gold"],"_values":[12]}})";
        db = std::make_unique<testsupport::ScopedDb>();
        bridge =
            engine::GameObject::Create("Bridge")->AddComponent<game::services::ApplicationAnalyticsBridge>();
        bridge->SetResourcesConfig(game::meta::MetaConfigs::Load<game::meta::ResourcesConfig>(
            Catalogue(), "Config/ResourcesConfig"));
        Frames(1);
        // The samples are kept behind static functions, so any left by the frame above or by an
        // earlier test are dropped.
        Analytics::Performance::ResetFPS();
    }
    std::unique_ptr<testsupport::ScopedDb> db;
    // Not owned here: the component lives with its game object, and a test that destroys the
    // object must set this pointer anew.
    game::services::ApplicationAnalyticsBridge* bridge = nullptr;
};

TEST_F(Bridge, TheFrameRateIsMeasuredOnRealTimeAndAFrameOfNoTimeGivesNoSample) {
    struct Case {
        const char* name;
        float dt, timeScale;
        int frames;
        int expectedFps;  // 0: no sample
    };
    // 70 frames of 1/60 s are about 1.17 s of real time. At a time scale of 0.15 that is only
    // 0.175 s of game time, yet a sample of 60 is still expected. 130 frames of 5 ms last just
    // 0.65 s, so that sample comes from the full window: 120 frames / 0.6 s = 200.
    const Case cases[] = {
        {"60 fps", 1.0f / 60, 1, 70, 60},
        {"60 fps in slow motion: still 60", 1.0f / 60, 0.15f, 70, 60},
        {"200 fps: the window of 120 fills first", 0.005f, 1, 130, 200},
        {"frames of no time: no sample, no division by zero", 0, 1, 130, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bridge for each case keeps a partly filled window from running on into the next.
        engine::Object::Destroy(&bridge->GetGameObject());
        bridge =
            engine::GameObject::Create("Bridge")->AddComponent<game::services::ApplicationAnalyticsBridge>();
        Frames(1, c.dt);  // its first frame starts the window
        Analytics::Performance::ResetFPS();
        engine::Time::SetTimeScale(c.timeScale);
        Frames(c.frames, c.dt);
        if (c.expectedFps == 0) {
            EXPECT_FALSE(Analytics::Performance::HasFPSSamples());
        } else {
            ASSERT_TRUE(Analytics::Performance::HasFPSSamples());
            EXPECT_EQ(Analytics::Performance::AvarageFPS(), c.expectedFps);
        }
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(Bridge, EachLoggedErrorIsReportedOnceAndSessionsEndOnFocusLossAndQuit) {
    engine::Debug::LogError("the first fault");
    engine::Debug::LogError("the first fault");
    engine::Debug::LogWarning("a warning is no error");
    std::thread([] { engine::Debug::LogError("a fault on another thread"); }).join();
    // The thread is joined before this frame, so its fault is already logged when the bridge gets
    // its turn.
    Frames(1);
    const auto errors = analytics->Of("M", Analytics::kErrorEventName);
    // One for the repeated fault and one for the other thread's; the warning adds none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].params.find("the first fault"), std::string::npos);
    EXPECT_NE(errors[1].params.find("another thread"), std::string::npos);

    engine->SendApplicationFocus(false);
    engine->SendApplicationFocus(true);
    engine->SendApplicationQuit();
    const auto ends = analytics->Of("M", "end_session");
    // Losing the focus gives one end and quitting the other; regaining the focus gives none.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(ends[0].params.find(R"("hard":12)"), std::string::npos);  // the saved coins
    EXPECT_NE(ends[0].params.find(R"("match_total":4)"), std::string::npos);
    EXPECT_EQ(bridge->Coins(), 12);
}

}  // namespace
