// The setting that forces what the simulated ads do, so that every path can be tried by hand.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/services/dummy_ads_provider.h"
#include "support/engine_fixture.h"

namespace {

using game::services::AdsResult;
using game::services::DummyAdsProvider;

// Runs the simulated ads provider once for each value of its environment variable and checks what
// follows from it: the settings, the warning in the log, readiness and the result of a show. The
// engine is rebuilt for each value, after the variable is set and the log emptied. The destructor
// unsets the variable, so that tests coming later in the same process don't inherit it.
class SimulatedAdsSettingTest : public testsupport::EngineTest {
public:
    ~SimulatedAdsSettingTest() override { unsetenv(DummyAdsProvider::kForceVariable); }
};

TEST_F(SimulatedAdsSettingTest, EachValueForcesReadinessAndTheResult) {
    struct Case {
        const char* value;
        float chance;
        std::optional<AdsResult> forced;
        bool warned;
    };
    const Case cases[] = {
        {"success", 1, AdsResult::Success, false}, {"skip", 1, AdsResult::Skip, false},
        {"error", 1, AdsResult::Error, false},     {"not-ready", -1, std::nullopt, false},
        {"sometimes", -1, std::nullopt, true},  // not a value: the built-in settings stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setenv(DummyAdsProvider::kForceVariable, c.value, 1);
        engine.reset();
        Log().Clear();
        engine = std::make_unique<engine::Engine>();
        const auto& settings = DummyAdsProvider::GetSettings();
        EXPECT_EQ(settings.successChance, c.chance);
        EXPECT_EQ(settings.forcedResult, c.forced);
        EXPECT_EQ(Log().Contains(engine::LogType::Warning, DummyAdsProvider::kForceVariable), c.warned);
        DummyAdsProvider provider;
        EXPECT_EQ(provider.IsRewardedAdReady(), c.chance > 0);
        std::optional<AdsResult> result;
        provider.ShowRewardAds([&](AdsResult r) { result = r; }, "test");
        // A case with no forced result has a chance of -1, so its show is expected to answer
        // Error.
        EXPECT_EQ(result, c.forced.value_or(AdsResult::Error));
    }
}

}  // namespace
