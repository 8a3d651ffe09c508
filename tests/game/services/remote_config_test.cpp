// Remote configuration: the built-in defaults, values from the local file once activated, files that
// cannot be used, and platform values that are no number.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "game/services/local_remote_config.h"
#include "game/services/remote_config_service.h"
#include "support/engine_fixture.h"

using namespace game::services;

namespace {

using RC = RemoteConfigService;

// Puts a configuration file into the fixture's data directory and counts the updates that the
// service announces while frames run.
class RemoteConfigTest : public testsupport::EngineTest {
protected:
    // The stream is a temporary, so the file is written out and closed before this returns and the
    // service can read all of it. An existing file is overwritten.
    void WriteFile(const std::string& text) {
        std::ofstream(dataDir.File(LocalRemoteConfig::FileName)) << text;
    }
    // A service over the local file, loaded as far as it gets.
    std::shared_ptr<RC> CreateAndLoad() {
        // The listener is added before Create, since a platform that is ready at once could finish
        // loading inside that call. Every call adds another listener.
        RC::Updated().Add([this] { ++updates; });
        auto service = RC::Create(std::make_shared<LocalRemoteConfig>());
        // Registration, fetch and activation each need a later frame; five frames leave some to
        // spare.
        Frames(5);
        return service;
    }
    // Counts from the last time the log was cleared, so a test with several cases clears it for
    // each.
    int ErrorLines() const {
        int n = 0;
        for (auto& e : testsupport::GlobalLog()->Entries()) n += e.type == engine::LogType::Error;
        return n;
    }
    int updates = 0;
};

struct Expected {
    const char* key;
    float value;
};
// The last three rows show that a key must match exactly: an unknown name, a capital letter or a
// trailing space all give 0, not an error.
constexpr Expected kDefaults[] = {
    {"skip_after_first_app_start", 60},
    {"skip_after_app_start", 30},
    {"skip_after_any_interstitial", 20},
    {"skip_after_any_rewarded", 30},
    {"skip_after_start_level", 30},
    {"enable_ads", 1},
    {"no_such_key", 0},
    {"Skip_after_start_level", 0},
    {"skip_after_start_level ", 0},
};

// Asking for the instance without calling Create gives a service that has its defaults and no
// platform, and asking again gives the same one.
TEST_F(RemoteConfigTest, DefaultOnlyServiceAnswersTheBuiltInTable) {
    auto service = RC::Instance();
    EXPECT_EQ(service, RC::Instance());
    EXPECT_FALSE(service->IsRemoteConfigReady());
    for (auto& e : kDefaults) EXPECT_EQ(service->GetConfigValue(e.key), e.value) << e.key;
    ASSERT_EQ(service->DefaultConfigs().size(), 6u);
    EXPECT_EQ(service->DefaultConfigs()[0].Key, RC::SkipAfterFirstAppStart);
    EXPECT_EQ(service->DefaultConfigs()[5].Key, RC::EnableAds);

    // Without a platform a fetch says so and changes nothing.
    bool called = false;
    service->FetchRemoteConfig([&] { called = true; }).GetResult();
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(service->IsRemoteConfigReady());
    EXPECT_TRUE(Log().Contains("platform is not initialised"));
}

TEST_F(RemoteConfigTest, FileValuesOverrideOnceActivatedAndTheRestKeepDefaults) {
    // Two keys replace defaults, while "other" has none: its 5 is still answered, so the file may
    // add keys to the built-in table.
    WriteFile(R"({"skip_after_start_level": 12.75, "enable_ads": 0, "other": 5})");
    // Holding the old service keeps its address in use, so the new one below cannot land there and
    // look equal.
    auto before = RC::Instance();
    RC::Updated().Add([this] { ++updates; });
    auto service = RC::Create(std::make_shared<LocalRemoteConfig>());
    EXPECT_NE(service, before);
    EXPECT_EQ(RC::Instance(), service);
    // Registration, fetch and activation each end on a later frame; until then, defaults.
    EXPECT_EQ(service->GetConfigValue(RC::SkipAfterStartLevel), 30);
    Frames(1);
    EXPECT_FALSE(service->IsRemoteConfigReady());
    Frames(4);
    ASSERT_TRUE(service->IsRemoteConfigReady());
    EXPECT_EQ(updates, 1);
    const Expected after[] = {
        {"skip_after_start_level", 12.75f}, {"enable_ads", 0}, {"skip_after_first_app_start", 60},
        {"skip_after_any_rewarded", 30},    {"other", 5},      {"no_such_key", 0}};
    for (auto& e : after) EXPECT_EQ(service->GetConfigValue(e.key), e.value) << e.key;
    EXPECT_TRUE(Log().Contains("Fetching data..."));
    EXPECT_TRUE(Log().Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(Log().Contains("[REMOTE CONFIG]: Initialized with values =>"));
    EXPECT_TRUE(Log().Contains("[REMOTE CONFIG]: key: skip_after_start_level value: 12.75"));
    EXPECT_TRUE(Log().Contains("[REMOTE CONFIG]: key: enable_ads value: 0"));
    Frames(5);
    EXPECT_EQ(updates, 1);  // no refetch
}

// A file is taken whole or not at all: in the case with a text value the valid 10 is discarded
// too, and the key keeps its default of 30.
TEST_F(RemoteConfigTest, FilesThatCannotBeUsedLeaveTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* reason;
    };
    // The unfinished JSON is 15 characters long, so the error is reported at column 16, just past
    // its end. 1e300 is a valid double but far above the float limit of about 3.4e38.
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"not JSON", "{\"enable_ads\": ", "invalid JSON at line 1, column 16"},
        {"empty", "", "the file is empty"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a text value", R"({"skip_after_start_level": 10, "enable_ads": "yes"})",
         "\"enable_ads\": expected a number"},
        {"beyond float range", R"({"skip_after_any_rewarded": 1e300})",
         "\"skip_after_any_rewarded\": 1e+300 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Log().Clear();
        updates = 0;
        // The data directory outlives the engine, so the previous case's file has to go. Removing
        // a file that is not there is no error.
        std::filesystem::remove(dataDir.File(LocalRemoteConfig::FileName));
        if (c.text) WriteFile(c.text);
        auto service = CreateAndLoad();
        EXPECT_FALSE(service->IsRemoteConfigReady());
        EXPECT_EQ(updates, 0);
        for (auto& e : kDefaults) EXPECT_EQ(service->GetConfigValue(e.key), e.value) << e.key;
        // A missing file is a normal state and logs no error, whereas an unusable one logs exactly
        // one.
        if (!c.reason) {
            EXPECT_EQ(ErrorLines(), 0);
            continue;
        }
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(
            Log().Contains("Cannot read " + dataDir.File(LocalRemoteConfig::FileName) + ": " + c.reason))
            << c.reason;
        EXPECT_TRUE(Log().Contains("using the defaults"));
    }
}

// A platform whose values are whatever the test says, ready at once.
class FixedApp final : public IRemoteConfigApp {
public:
    // Read afresh by each GetValue, so a test can change it after the service has loaded.
    double value = 0;
    // This and the other tasks are already complete when returned, so the service is ready as soon
    // as Create returns, without a frame.
    engine::tasks::Task<void> SetDefaultsAsync(std::vector<std::pair<std::string, float>>) override {
        return engine::tasks::CompletedTask();
    }
    engine::tasks::Task<void> FetchAsync(double) override { return engine::tasks::CompletedTask(); }
    RemoteConfigFetchStatus LastFetchStatus() const override { return RemoteConfigFetchStatus::Success; }
    engine::tasks::Task<bool> ActivateAsync() override { return engine::tasks::FromResult(true); }
    double GetValue(const std::string&) const override { return value; }
    std::string LastFetchTime() const override { return "now"; }
};

TEST_F(RemoteConfigTest, PlatformValuesThatAreNoFloatGiveTheDefault) {
    auto app = std::make_shared<FixedApp>();
    auto service = RC::Create(app);
    ASSERT_TRUE(service->IsRemoteConfigReady());
    // -1e39 is a finite double but lies beyond the float range, so it is refused like NaN and
    // infinity.
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e39};
    for (double v : bad) {
        app->value = v;
        EXPECT_EQ(service->GetConfigValue(RC::SkipAfterAnyInterstitial), 20) << v;
        // A key without a default falls back to 0 in the same way.
        EXPECT_EQ(service->GetConfigValue("no_such_key"), 0) << v;
    }
    app->value = -5;  // a negative delay is a number: it simply never holds an ad back
    EXPECT_EQ(service->GetConfigValue(RC::SkipAfterAnyInterstitial), -5);
    EXPECT_TRUE(Log().Contains("[REMOTE CONFIG]: key: skip_after_any_interstitial has no usable value"));
}

}  // namespace
