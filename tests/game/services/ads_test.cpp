// The ads vocabulary and the facade: placement names, result factories, routing to the current provider,
// the simulated default, the awaitable form, and shows that overlap or answer twice.
#include "game/services/ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tasks/task.h"
#include "game/services/ads_detailed_result.h"
#include "game/services/ads_placement.h"
#include "game/services/dummy_ads_provider.h"
#include "support/engine_fixture.h"
#include "tests/game/support/ads_test_support.h"

using namespace game::services;

namespace {

// Drives the static Ads facade against a scripted provider that records each show and keeps its
// callback, so that a test decides when an ad ends and with which result. The fixture makes the
// provider current before the test body runs. Shows started with a callback append to results
// through Record(), while the awaitable form is checked through its task. Recorded shows are
// reached by index, so the order of the ShowAds calls matters. The vocabulary tests need neither
// engine nor provider and use no fixture.
class AdsTest : public testsupport::EngineTest {
protected:
    // Member initialisers run before this body, so the provider exists here although it is
    // declared below.
    AdsTest() { Ads::SetCurrent(provider); }
    std::shared_ptr<testsupport::ScriptedAdsProvider> provider =
        std::make_shared<testsupport::ScriptedAdsProvider>();
    std::vector<AdsResult> results;
    // Each answer adds an entry, so a second answer that got through would show as an extra
    // result. The callback holds this and must not be called after the fixture is gone.
    AdsResultCallback Record() {
        return [this](AdsResult r) { results.push_back(r); };
    }
};

TEST(AdsVocabularyTest, PlacementNamesAreTheSnakeCaseOfTheirKinds) {
    const char* names[] = {"revive",  "lose_screen_show", "lose_screen_chest",  "lose_screen_try_again",
                           "booster", "win_screen_show",  "wheel_of_luck_spin", "application_focus_on",
                           "inaction"};
    // Stops the test before the loop could read past names when a placement is added without its
    // name.
    ASSERT_EQ(kAdsPlacements.size(), std::size(names));
    for (size_t i = 0; i < kAdsPlacements.size(); ++i) EXPECT_EQ(PlacementName(kAdsPlacements[i]), names[i]);
    EXPECT_EQ(ToString(AdsPlacement::LoseScreenTryAgain), "LoseScreenTryAgain");
    // Only a capital after a lower-case letter or a digit starts a word.
    EXPECT_EQ(ToSnakeCase("Level2Start"), "level2_start");
    // B and T both follow a capital, so nothing is split; in Level2Start the S follows the digit 2
    // and gets its underscore.
    EXPECT_EQ(ToSnakeCase("ABTest"), "abtest");
}

TEST(AdsVocabularyTest, DetailedResultFactories) {
    EXPECT_EQ(AdsDetailedResult::FromSuccess(AdsType::Rewarded, "revive", true),
              AdsDetailedResult(true, true, "revive", AdsType::Rewarded, AdsErrorType::None, ""));
    EXPECT_EQ(
        AdsDetailedResult::FromError(AdsType::Interstitial, "booster", AdsErrorType::NotReady, "none"),
        AdsDetailedResult(false, false, "booster", AdsType::Interstitial, AdsErrorType::NotReady, "none"));
}

TEST_F(AdsTest, ReadinessAndShowingAreTheCurrentProvidersAnswers) {
    struct Case {
        bool rewarded, interstitial;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    // The first two rows would catch swapped flags, the last two an answer that takes one type's
    // state from the other.
    for (auto c : cases) {
        provider->rewardedReady = c.rewarded;
        provider->interstitialReady = c.interstitial;
        EXPECT_EQ(Ads::IsAdReady(AdsType::Rewarded), c.rewarded);
        EXPECT_EQ(Ads::IsAdReady(AdsType::Interstitial), c.interstitial);
    }
    provider->interstitialReady = provider->rewardedReady = true;
    // Both types are ready here, so the false can only come from the value 7 itself.
    EXPECT_FALSE(Ads::IsAdReady(static_cast<AdsType>(7)));
    provider->showing = true;
    EXPECT_TRUE(Ads::IsAdsShowing());
}

TEST_F(AdsTest, EachTypeGoesToItsShowWithThePlacementName) {
    // This show is left unanswered, so the next one overlaps it; only what reached the provider is
    // checked.
    Ads::ShowAds(Record(), AdsType::Rewarded, "revive");
    Ads::ShowAds(Record(), AdsType::Interstitial, "win_screen_show");
    ASSERT_EQ(provider->shows.size(), 2u);
    EXPECT_EQ(provider->shows[0].type, AdsType::Rewarded);
    EXPECT_EQ(provider->shows[0].placement, "revive");
    EXPECT_EQ(provider->shows[1].type, AdsType::Interstitial);
    EXPECT_EQ(provider->shows[1].placement, "win_screen_show");
}

TEST_F(AdsTest, ProviderSwitchTakesTheNextShow) {
    auto other = std::make_shared<testsupport::ScriptedAdsProvider>();
    other->rewardedReady = true;
    Ads::SetCurrent(other);
    EXPECT_TRUE(Ads::IsAdReady(AdsType::Rewarded));
    Ads::ShowAds(Record(), AdsType::Rewarded, "booster");
    EXPECT_TRUE(provider->shows.empty());
    ASSERT_EQ(other->shows.size(), 1u);
    other->shows[0].callback(AdsResult::Success);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
}

TEST_F(AdsTest, WithoutAProviderQueriesAreFalseAndAShowInstallsTheSimulatedOne) {
    Ads::SetCurrent(nullptr);
    EXPECT_FALSE(Ads::IsAdsShowing());
    EXPECT_FALSE(Ads::IsAdReady(AdsType::Rewarded));
    // The two queries must not install a provider as a side effect; only a show does.
    EXPECT_EQ(Ads::Current(), nullptr);

    Ads::ShowAds(Record(), AdsType::Interstitial, "inaction");
    EXPECT_NE(std::dynamic_pointer_cast<DummyAdsProvider>(Ads::Current()), nullptr);
    // No frame has run since the show, so the simulated provider answers within the call.
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});

    // Removes the provider installed above, so that the awaitable form has to install one by
    // itself.
    Ads::SetCurrent(nullptr);
    auto task = Ads::ShowAds(AdsType::Rewarded, "revive");
    EXPECT_NE(std::dynamic_pointer_cast<DummyAdsProvider>(Ads::Current()), nullptr);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), AdsResult::Error);  // built-in chance: a rewarded ad never pays
}

TEST_F(AdsTest, AnUnknownTypeIsAnErrorWithoutAskingTheProvider) {
    auto bad = static_cast<AdsType>(5);
    Ads::ShowAds(Record(), bad, "revive");
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Error});
    auto task = Ads::ShowAds(bad, "revive");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), AdsResult::Error);
    EXPECT_TRUE(provider->shows.empty());
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "[ADS]: Unknown ads type 5 at revive place"));
}

TEST_F(AdsTest, TheAwaitableWaitsForTheProviderAndTakesItsFirstAnswer) {
    auto task = Ads::ShowAds(AdsType::Rewarded, "revive");
    Frames(10);
    EXPECT_FALSE(task.IsCompleted());  // no time-out
    ASSERT_EQ(provider->shows.size(), 1u);
    auto cb = provider->shows[0].callback;
    cb(AdsResult::Skip);
    cb(AdsResult::Success);
    // The task completes inside the provider's callback, without a frame in between, and the later
    // Success does not replace Skip.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), AdsResult::Skip);

    Ads::ShowAds(Record(), AdsType::Interstitial, "booster");
    // Index 1, because the awaitable show above took index 0. The callback form keeps the first
    // answer as well.
    provider->shows[1].callback(AdsResult::Error);
    provider->shows[1].callback(AdsResult::Success);
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Error});
}

TEST_F(AdsTest, ASecondShowEndsTheUnfinishedFirstAsError) {
    auto first = Ads::ShowAds(AdsType::Rewarded, "revive");
    auto second = Ads::ShowAds(AdsType::Interstitial, "inaction");
    // Starting the second show is enough to end the first; the provider has answered neither yet.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.GetResult(), AdsResult::Error);
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "A show was still running"));

    // The provider's late answer to the first show reaches nobody; the second gets its own.
    provider->shows[0].callback(AdsResult::Success);
    provider->shows[1].callback(AdsResult::Success);
    EXPECT_EQ(second.GetResult(), AdsResult::Success);

    // A finished show does not count as unfinished.
    Ads::ShowAds(Record(), AdsType::Interstitial, "inaction");
    provider->shows[2].callback(AdsResult::Success);
    Ads::ShowAds(Record(), AdsType::Interstitial, "inaction");
    // The single entry is the third show's Success. Starting the fourth added no Error, and the
    // fourth itself is never answered.
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Success});
}

}  // namespace
