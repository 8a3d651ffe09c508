// The simulated and the empty providers: readiness by chance, every result path, the simulated screen's
// timing on the frame loop, early closing, overlapping shows and a screen that goes away.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tasks/task.h"
#include "game/services/ads.h"
#include "game/services/dummy_ads_provider.h"
#include "game/services/empty_ads_provider.h"
#include "game/services/headless_ads_screen.h"
#include "support/engine_fixture.h"

using namespace game::services;

namespace {

// Tests that add no screen get their results inside the show call; those that add one drive the
// show by frames, clicks or closing.
class DummyAdsTest : public testsupport::EngineTest {
protected:
    DummyAdsProvider dummy;
    std::vector<AdsResult> results;
    // The callback writes into this fixture, in the order in which shows end, so one list also
    // reveals missing or doubled results.
    AdsResultCallback Record() {
        return [this](AdsResult r) { results.push_back(r); };
    }
    // The provider uses a screen only when the switch is on and a screen exists in the scene, so
    // both are set up here. The reference is valid until the object is destroyed.
    HeadlessAdsScreen& AddScreen() {
        DummyAdsProvider::SetShowScreen(true);
        return *engine::GameObject::Create("AdsScreen")->AddComponent<HeadlessAdsScreen>();
    }
};

TEST_F(DummyAdsTest, BuiltInSettingsNeverReadyAndShowAtOnce) {
    // Readiness is drawn by chance, so a single refusal would prove little.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(dummy.IsRewardedAdReady());
        EXPECT_FALSE(dummy.IsInterstitialAdReady());
    }
    // Starts as true, so the check also fails if the callback never runs. The provider must
    // already count as not showing when it reports the result.
    bool showingInCallback = true;
    dummy.ShowInterstitial(
        [&](AdsResult r) { results.push_back(r), showingInCallback = dummy.IsAdsShowing(); }, "x");
    EXPECT_FALSE(showingInCallback);
    dummy.ShowRewardAds([&](AdsResult r) { results.push_back(r), showingInCallback = dummy.IsAdsShowing(); },
                        "x");
    EXPECT_FALSE(showingInCallback);
    // An interstitial succeeds without any chance, while a rewarded ad draws one and fails with
    // the built-in settings.
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::Success, AdsResult::Error}));
}

TEST_F(DummyAdsTest, ReadinessDrawsOneNumberPerCall) {
    DummyAdsProvider::SetSuccessChance(0.5f);
    // The same seed is used twice: first to draw the 40 expected numbers directly, then to let 20
    // rounds of two calls draw them. A call that drew twice or not at all would shift the rest of
    // the sequence.
    engine::Random::InitState(99);
    std::vector<bool> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(engine::Random::Value() <= 0.5f);
    engine::Random::InitState(99);
    std::vector<bool> got;
    for (int i = 0; i < 20; ++i) {
        got.push_back(dummy.IsRewardedAdReady());
        got.push_back(dummy.IsInterstitialAdReady());
    }
    EXPECT_EQ(got, expected);

    // A drawn value is at most 1 and the comparison includes equality, so a chance of 1 always
    // succeeds.
    DummyAdsProvider::SetSuccessChance(1.0f);
    EXPECT_TRUE(dummy.IsRewardedAdReady());
    dummy.ShowRewardAds(Record(), "revive");
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
}

TEST_F(DummyAdsTest, TheTestSwitchForcesEachResult) {
    struct Case {
        AdsType type;
        AdsResult forced;
    } cases[] = {
        {AdsType::Interstitial, AdsResult::Success}, {AdsType::Interstitial, AdsResult::Error},
        {AdsType::Interstitial, AdsResult::Skip},    {AdsType::Rewarded, AdsResult::Success},
        {AdsType::Rewarded, AdsResult::Error},       {AdsType::Rewarded, AdsResult::Skip},
    };
    for (auto c : cases) {
        // The forced result applies to both kinds, so even a rewarded ad with no chance of success
        // can end as Success.
        DummyAdsProvider::SetForcedResult(c.forced);
        results.clear();
        if (c.type == AdsType::Rewarded)
            dummy.ShowRewardAds(Record(), "p");
        else
            dummy.ShowInterstitial(Record(), "p");
        EXPECT_EQ(results, std::vector<AdsResult>{c.forced}) << ToString(c.type) << " " << ToString(c.forced);
    }
    // Clearing the switch hands the decision back to the chance, which fails with the built-in
    // settings.
    DummyAdsProvider::SetForcedResult(std::nullopt);
    dummy.ShowRewardAds(Record(), "p");
    EXPECT_EQ(results.back(), AdsResult::Error);
}

TEST_F(DummyAdsTest, InterstitialCountsDownThreeSecondsOfGameTimeOnTheScreen) {
    auto& screen = AddScreen();
    // Runs one frame before the show so that the last frame's delta, used by the first pass, is
    // also 0.25 s.
    Frames(1, 0.25f);
    dummy.ShowInterstitial(Record(), "inaction");
    EXPECT_TRUE(dummy.IsAdsShowing());
    EXPECT_TRUE(screen.CanvasEnabled());
    EXPECT_EQ(screen.Header(), "Interstitial ADS");
    EXPECT_FALSE(screen.OkVisible());
    EXPECT_TRUE(screen.TimerVisible());
    // The first pass runs inside the call with the last frame's delta, then one pass per frame.
    std::vector<std::string> texts{screen.TimerText()}, expected{"3.00"};
    // Eleven frames take the text from 2.75 down to 3.00 - 0.25 * 11 = 0.25. The result is still
    // open at that point, and the twelfth frame delivers it.
    for (int i = 1; i < 12; ++i) {
        Frames(1, 0.25f);
        texts.push_back(screen.TimerText());
        expected.push_back(fmt::format("{:.2f}", 3.0 - 0.25 * i));
    }
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(results.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
    EXPECT_FALSE(dummy.IsAdsShowing());
    EXPECT_FALSE(screen.CanvasEnabled());
}

TEST_F(DummyAdsTest, SlowMotionStretchesTheInterstitial) {
    AddScreen();
    // At half speed a frame of 0.25 s brings 0.125 s of game time, so 24 frames add up to the 3 s
    // and the next one reports the end.
    engine::Time::SetTimeScale(0.5f);
    dummy.ShowInterstitial(Record(), "inaction");
    Frames(24, 0.25f);  // 3 s of game time, 6 s of real time
    EXPECT_TRUE(results.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
}

TEST_F(DummyAdsTest, RewardedWaitsForOkAndThenDrawsItsChance) {
    auto& screen = AddScreen();
    DummyAdsProvider::SetSuccessChance(1.0f);
    dummy.ShowRewardAds(Record(), "revive");
    EXPECT_EQ(screen.Header(), "Rewarded ADS");
    EXPECT_TRUE(screen.OkVisible());
    EXPECT_FALSE(screen.TimerVisible());
    // A rewarded ad has no timer: however many frames pass, it waits for the click.
    Frames(600);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(dummy.IsAdsShowing());
    // The click ends the show inside this call: the result, the hidden canvas and the cleared
    // showing state need no frame.
    screen.Click();
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
    EXPECT_FALSE(screen.CanvasEnabled());
    EXPECT_FALSE(dummy.IsAdsShowing());
    screen.Click();  // the listener is gone
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DummyAdsTest, ARewardedAdClosedEarlyIsNeverAReward) {
    auto& screen = AddScreen();
    DummyAdsProvider::SetSuccessChance(1.0f);
    // Both the chance and the forced result ask for success, yet closing early gives Skip for
    // either kind.
    DummyAdsProvider::SetForcedResult(AdsResult::Success);
    dummy.ShowRewardAds(Record(), "revive");
    screen.Close();
    dummy.ShowInterstitial(Record(), "inaction");
    screen.Close();
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::Skip, AdsResult::Skip}));
    EXPECT_FALSE(dummy.IsAdsShowing());
}

TEST_F(DummyAdsTest, AScreenThatGoesAwayEndsTheShowAsSkipped) {
    auto& screen = AddScreen();
    DummyAdsProvider::SetSuccessChance(1.0f);
    dummy.ShowRewardAds(Record(), "revive");
    engine::Object::Destroy(screen.GetGameObject());
    // Destruction takes effect with the frame, and the pending show must then end rather than wait
    // forever for a click.
    Frames(1);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Skip});
    EXPECT_FALSE(dummy.IsAdsShowing());

    // Without a screen in the scenes, shows end at once (one warning), as with the screen switched off.
    dummy.ShowInterstitial(Record(), "inaction");
    // Shown twice to prove that the missing screen is warned about only once.
    dummy.ShowInterstitial(Record(), "inaction");
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::Skip, AdsResult::Success, AdsResult::Success}));
    EXPECT_EQ(Log().Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "[ADS]: No ads screen"));
}

TEST_F(DummyAdsTest, ASecondShowOnScreenEndsTheFirstAsError) {
    auto& screen = AddScreen();
    DummyAdsProvider::SetSuccessChance(1.0f);
    std::vector<AdsResult> first;
    // The first show has its own list, to tell which caller gets which result.
    dummy.ShowRewardAds([&](AdsResult r) { first.push_back(r); }, "revive");
    dummy.ShowInterstitial(Record(), "inaction");
    // The first caller is answered inside the second show call, before any frame or click.
    EXPECT_EQ(first, std::vector<AdsResult>{AdsResult::Error});
    // Ending the first show must not clear the showing state that now belongs to the second.
    EXPECT_TRUE(dummy.IsAdsShowing());
    EXPECT_EQ(screen.Header(), "Interstitial ADS");
    screen.Click();  // the rewarded look is gone; its late OK reaches nobody
    // Long enough for the interstitial's 3 s countdown; the first caller must not hear a second
    // result meanwhile.
    Frames(200);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
    EXPECT_FALSE(dummy.IsAdsShowing());
}

TEST_F(DummyAdsTest, TheScreensWaitsCanBeAwaited) {
    auto& screen = AddScreen();
    auto timed = screen.Show(0.5f);
    EXPECT_FALSE(timed.IsCompleted());
    // Two frames of 0.25 s add up to the 0.5 s, and the third leaves room for the pass that
    // notices the end.
    Frames(3, 0.25f);
    ASSERT_TRUE(timed.IsCompleted());
    EXPECT_EQ(timed.GetResult(), AdsScreenOutcome::Finished);

    screen.Show();
    // The wait is taken before the click and completes inside it, without a frame.
    auto click = screen.ClickAsync();
    screen.Click();
    ASSERT_TRUE(click.IsCompleted());
    EXPECT_EQ(click.GetResult(), AdsScreenOutcome::Finished);
}

TEST_F(DummyAdsTest, EmptyProviderSucceedsAtOnceAndIsNeverReady) {
    auto empty = std::make_shared<EmptyAdsProvider>();
    Ads::SetCurrent(empty);
    EXPECT_FALSE(Ads::IsAdReady(AdsType::Rewarded));
    EXPECT_FALSE(Ads::IsAdReady(AdsType::Interstitial));
    EXPECT_FALSE(Ads::IsAdsShowing());
    for (AdsType t : {AdsType::Rewarded, AdsType::Interstitial}) {
        // The show is not held back by the provider saying that no ad is ready: it ends at once as
        // Success, for both kinds.
        auto task = Ads::ShowAds(t, "booster");
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.GetResult(), AdsResult::Success);
    }
}

}  // namespace
