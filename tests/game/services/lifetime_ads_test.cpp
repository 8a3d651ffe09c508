// Ads tied to the application: one instance, disabled until start-up enables it; the idle ad after the
// configured idle time; the focus ad, and none on coming back from a full-screen ad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input_system.h"
#include "game/services/ads.h"
#include "game/services/ads_config.h"
#include "game/services/application_lifetime_ads.h"
#include "support/engine_fixture.h"
#include "tests/game/support/ads_test_support.h"

using namespace game::services;
using P = AdsPlacement;

namespace {

// Each test drives the component through simulated frames against a scripted provider whose list
// of shows is the evidence. The fixture holds the provider, so it outlives an engine that a test
// rebuilds.
class LifetimeAdsTest : public testsupport::EngineTest {
protected:
    LifetimeAdsTest() {
        Ads::SetCurrent(provider);
        // With an interstitial on hand, a missing show means it was held back, not that there was
        // nothing to show.
        provider->interstitialReady = true;
        Configure({{P::Inaction, 45}});
    }
    // Replaces the whole configuration, so an idle time set earlier is gone afterwards. Both
    // placements stay mapped to interstitials, and empty timings leave Inaction without an entry.
    void Configure(std::vector<AdsTimeInterval> timings) {
        Ads::SetConfig(std::make_shared<AdsConfig>(
            std::vector<AdsPlacementInfo>{},
            std::vector<AdsLevelingData>{{P::ApplicationFocusOn, 0, AdsType::Interstitial},
                                         {P::Inaction, 0, AdsType::Interstitial}},
            std::move(timings), std::vector<AdsLevelsInterval>{}));
    }
    double Now() const { return engine::Time::RealtimeSinceStartup(); }
    // Stops at the first quarter-second step at or past the target, and does nothing when the
    // clock is already there.
    void AdvanceTo(double seconds) {
        while (Now() < seconds) Frames(1, 0.25f);
    }
    // Past the start-up delays, then a fresh enabled instance.
    ApplicationLifetimeAds& StartAt(double seconds) {
        AdvanceTo(seconds);
        auto* ads = engine::GameObject::Create("lifetime ads")->AddComponent<ApplicationLifetimeAds>();
        // The component starts disabled and SetActive acts on the existing instance, so this has
        // to follow AddComponent.
        ApplicationLifetimeAds::SetActive(true);
        return *ads;
    }
    // Sends a single edge: the key stays held from Key(true) until Key(false), however many frames
    // run in between.
    void Key(bool down) {
        engine::platform::PlatformEvent e;
        e.type = down ? engine::platform::PlatformEvent::Type::KeyDown
                      : engine::platform::PlatformEvent::Type::KeyUp;
        e.key = engine::platform::KeyCode::Space;
        engine->Service<engine::platform::InputSystem>().Process({e});
    }
    // Real time of the first show, if one comes before `until`.
    std::optional<double> FirstShowBefore(double until) {
        // The list is looked at after each frame, so with quarter-second steps a limit of 145
        // still covers the frame that ends at 145. A show recorded earlier would be reported too,
        // so the list must start empty.
        while (Now() < until) {
            Frames(1, 0.25f);
            if (!provider->shows.empty()) return Now();
        }
        return std::nullopt;
    }
    int StateUpdates(const char* placement) const {
        int n = 0;
        // The trailing space keeps a placement name from matching a longer one that begins with
        // it.
        std::string text = std::string("[ADS]: Update state for placement: ") + placement + " ";
        for (auto& e : testsupport::GlobalLog()->Entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }
    testsupport::ScopedDb db;
    std::shared_ptr<testsupport::ScriptedAdsProvider> provider =
        std::make_shared<testsupport::ScriptedAdsProvider>();
};

TEST_F(LifetimeAdsTest, OneInstanceStartsDisabledAndLaterOnesRemoveThemselves) {
    ApplicationLifetimeAds::SetActive(true);  // none yet: nothing happens
    auto* first = engine::GameObject::Create("first")->AddComponent<ApplicationLifetimeAds>();
    EXPECT_FALSE(first->Enabled());
    EXPECT_EQ(ApplicationLifetimeAds::Instance(), first);
    // A Ref can still be asked about its object after the frame below has removed it; a raw
    // pointer could not.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("second"));
    second->AddComponent<ApplicationLifetimeAds>();
    Frames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(ApplicationLifetimeAds::Instance(), first);
    ApplicationLifetimeAds::SetActive(true);
    EXPECT_TRUE(first->Enabled());
    ApplicationLifetimeAds::SetActive(false);
    EXPECT_FALSE(first->Enabled());
}

TEST_F(LifetimeAdsTest, AnIdlePlayerGetsAnInactionAdAfterTheIdleTime) {
    struct Case {
        const char* name;
        double keyAt;  // NaN: no key
        double earliest, latest;
    };
    const double none = std::nan("");
    // Enabled at 100 with an idle time of 45 gives 145, and a key at 120 gives 165. The extra 1.25
    // s leaves room for one check a second plus one frame of 0.25 s.
    const Case cases[] = {
        {"idle", none, 145, 146.25},
        // A key held for a frame starts the count again.
        {"a key at 120", 120, 165, 166.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning alone would build the new engine while the old one still lives, so the old one
        // goes first. The clock starts over with it, which StartAt(100) needs in the second case.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Ads::SetCurrent(provider);
        Configure({{P::Inaction, 45}});
        // The provider is shared by the cases, so the show of the previous one is still listed.
        provider->shows.clear();
        auto& ads = StartAt(100);
        EXPECT_EQ(ads.InactionThreshold(), 45);
        if (!std::isnan(c.keyAt)) {
            AdvanceTo(c.keyAt);
            Key(true);
            Frames(1, 0.25f);
            EXPECT_EQ(ads.InactionTime(), 0);
            Key(false);
        }
        EXPECT_FALSE(FirstShowBefore(c.earliest));
        auto shown = FirstShowBefore(c.latest);
        // This has to stop the test on failure, because shows[0] below needs an entry.
        ASSERT_TRUE(shown);
        EXPECT_EQ(provider->shows[0].placement, "inaction");
        EXPECT_EQ(provider->shows[0].type, AdsType::Interstitial);
        EXPECT_EQ(ads.InactionTime(), 0);
    }
}

TEST_F(LifetimeAdsTest, IdleTimeStopsWhileAnAdShowsOrTheComponentIsOff) {
    auto& ads = StartAt(100);
    Frames(4, 0.25f);
    // Four frames of 0.25 s add up to exactly 1, since 0.25 has no rounding error in binary; hence
    // the plain equality.
    EXPECT_EQ(ads.InactionTime(), 1);
    provider->showing = true;
    Frames(1, 0.25f);
    EXPECT_EQ(ads.InactionTime(), 0);
    AdvanceTo(200);
    EXPECT_EQ(ads.InactionTime(), 0);
    EXPECT_TRUE(provider->shows.empty());
    provider->showing = false;
    Frames(4, 0.25f);
    ApplicationLifetimeAds::SetActive(false);
    AdvanceTo(300);
    // Switching the component off keeps the count at the 1 s it had reached, whereas a showing ad
    // sets it back to 0.
    EXPECT_EQ(ads.InactionTime(), 1);
    EXPECT_TRUE(provider->shows.empty());
}

TEST_F(LifetimeAdsTest, ThresholdWithoutEntryOrBelowZeroIsZero) {
    struct Case {
        const char* name;
        std::vector<AdsTimeInterval> timings;
    };
    const Case cases[] = {{"no entry", {}}, {"negative", {{P::Inaction, -5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Log().Clear();
        Ads::SetCurrent(provider);
        Configure(c.timings);
        auto& ads = StartAt(100);
        EXPECT_EQ(ads.InactionThreshold(), 0);
        // A busy player is never offered an idle ad, whatever the threshold says.
        Key(true);
        // The held key keeps the idle count at 0, and a count of 0 does not pass even a threshold
        // of 0.
        AdvanceTo(110);
        EXPECT_EQ(StateUpdates("Inaction"), 0);
        Key(false);
        // Any idle frame makes the next check try.
        AdvanceTo(111.25);
        EXPECT_EQ(StateUpdates("Inaction"), 1);
    }
}

TEST_F(LifetimeAdsTest, EnablingAgainAddsNoSecondCheck) {
    // Without timings the threshold is 0, so each check of an idle player logs a line and the
    // lines count the checks. A second loop of checks would roughly double the 10 expected below.
    Configure({});
    StartAt(100);
    AdvanceTo(100.5);
    ApplicationLifetimeAds::SetActive(false);
    ApplicationLifetimeAds::SetActive(true);
    Log().Clear();
    AdvanceTo(110);
    EXPECT_EQ(StateUpdates("Inaction"), 10);
}

TEST_F(LifetimeAdsTest, FocusAds) {
    struct Case {
        const char* name;
        double focusAt;
        bool enabled;
        bool lostDuringAd;  // the focus went while an ad was showing
        bool shows;
    };
    const Case cases[] = {
        {"regained", 121, true, false, true},
        {"within the interval after enabling", 110, true, false, false},
        {"disabled", 121, false, false, false},
        {"lost without an ad", 130, true, false, true},
        {"back from a full-screen ad", 130, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Log().Clear();
        Ads::SetCurrent(provider);
        // An idle time of 1000 s lies far beyond the run, so the shows counted here can come from
        // the focus alone.
        Configure({{P::Inaction, 1000}});
        provider->shows.clear();
        auto& ads = StartAt(100);
        if (!c.enabled) ApplicationLifetimeAds::SetActive(false);
        AdvanceTo(c.focusAt);
        // The ad is showing only at the moment the focus goes and is over before it returns, so
        // the component has to remember how the focus was lost.
        provider->showing = c.lostDuringAd;
        engine->SendApplicationFocus(false);
        provider->showing = false;
        Frames(1, 0.25f);
        engine->SendApplicationFocus(true);
        ASSERT_EQ(provider->shows.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            EXPECT_EQ(provider->shows[0].placement, "application_focus_on");
            EXPECT_EQ(ads.InactionTime(), 0);
        }
        // An enabled component logs its attempt even when no ad follows, as in the cases at 110
        // and after a full-screen ad.
        EXPECT_EQ(StateUpdates("ApplicationFocusOn"), c.enabled ? 1 : 0);
    }
}

}  // namespace
