// The wheel of luck: the free-spin countdown kept across a restart of the program and a clock set back,
// the spin data, and the prize of a sector.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "fake_clock.h"
#include "game/meta/resources_rewards_context.h"
#include "game/meta/wheel/wheel_of_luck_controller.h"
#include "meta_play_fixture.h"

namespace {

using game::foundation::TimeSpan;
using metatest::FakeClock;

// Drives the wheel controller with a clock the tests set by hand and a user record saved to real
// files. Opening builds a new controller over the current record, resetting the timer stamps the
// clock's time into that record, and a restart saves the record and loads it again. A countdown
// checked after a restart therefore has to be worked out from the saved time and the clock,
// because the old controller is replaced.
class Wheel : public metatest::MetaPlayTest {
protected:
    void SetUp() override {
        // Gold starts at zero, so the balance saved after a spin is the prize itself.
        StartWith(R"({"_keys":["Gold"],"_values":[0]})");
        BuildScene();
    }
    // The menu opens: a new wheel controller over the saved record.
    game::meta::WheelOfLuckController* Open() {
        if (wheel) engine::Object::Destroy(&wheel->GetGameObject());
        // The frame lets the old controller's destruction finish before its successor is created.
        Frames(1);
        wheel = engine::GameObject::Create("Wheel")->AddComponent<game::meta::WheelOfLuckController>();
        wheel->SetDef({.config = Configs().wheel, .viewDataConfig = Configs().resourcesView, .clock = clock});
        return wheel.Get();
    }
    // Saves and starts the program again from its files.
    void Restart() {
        (void)game::data::Db::Instance().Save();
        // Dropping the instance after the save means that what is loaded next can only come from
        // the files.
        game::data::Db::SetInstance(nullptr);
        Await(game::data::Db::Instance().Initialize());
    }
    static TimeSpan Minutes(int m) { return std::chrono::minutes(m); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    engine::Ref<game::meta::WheelOfLuckController> wheel;
};

TEST_F(Wheel, TheCountdownLastsWhatIsLeftOfHalfAnHourAcrossARestart) {
    struct Case {
        const char* name;
        int64_t sinceRestart;  // clock now minus the saved restart time
        bool running;
        TimeSpan left;
    };
    // Time left is 30 minutes less the time passed: 30 - 10 = 20. After 60 minutes it stops at 0,
    // and a clock set back an hour would give 90 but is held to 30.
    const Case cases[] = {
        {"ten minutes ago", 10 * FakeClock::kMinute, true, Minutes(20)},
        {"just now", 0, true, Minutes(30)},
        {"an hour ago", FakeClock::kHour, false, TimeSpan(0)},
        {"the clock set back an hour", -FakeClock::kHour, true, Minutes(30)},  // never above the interval
        {"the clock set back a minute", -FakeClock::kMinute, true, Minutes(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case moved the clock, so each one starts from noon again.
        clock->now = FakeClock::kNoon;
        Open()->ResetTimer();
        EXPECT_EQ(User()->LastSpinTime(), FakeClock::kNoon);
        EXPECT_EQ(wheel->GetData().SpinsCount, 0);
        Restart();
        EXPECT_EQ(User()->LastSpinTime(), FakeClock::kNoon);
        clock->now = FakeClock::kNoon + c.sinceRestart;
        Open();
        EXPECT_EQ(wheel->Timer().IsRuning(), c.running);
        EXPECT_EQ(wheel->Timer().TimeLeft(), c.left);
        // A spin is there only once the countdown has ended.
        EXPECT_EQ(wheel->GetData().SpinsCount, c.running ? 0 : 1);
    }
}

TEST_F(Wheel, ANewPlayerSpinsAtOnceAndTheCountdownEndsOnRealTime) {
    Open();
    EXPECT_EQ(User()->LastSpinTime(), 0);
    auto data = wheel->GetData();
    EXPECT_EQ(data.SpinsCount, 1);
    EXPECT_FALSE(data.StartOnShow);
    EXPECT_EQ(data.Packs.size(), 8u);

    wheel->ResetTimer();
    EXPECT_TRUE(wheel->Timer().IsRuning());
    engine::Time::SetTimeScale(0.15f);  // slow motion does not stretch device time
    // 300 frames of 1/60 s are 5 real seconds; scaled time would move by only 0.75.
    Frames(60 * 5);
    EXPECT_EQ(wheel->Timer().TimeLeft(), Minutes(30) - std::chrono::seconds(5));
    wheel->AddSpin(1);
    EXPECT_FALSE(wheel->Timer().IsRuning());
    EXPECT_EQ(wheel->GetData().SpinsCount, 1);

    auto afterAds = game::meta::WheelOfLuckData::CreateAfterAds(*Configs().wheel);
    EXPECT_EQ(afterAds.SpinsCount, 1);
    EXPECT_TRUE(afterAds.StartOnShow);
}

TEST_F(Wheel, APrizeIsGrantedOnceInItsSectorsAmount) {
    Open();
    auto context =
        std::make_shared<game::meta::ResourcesRewardsContext>(Resources(), Configs().resourcesView);
    wheel->SetRewardsContext(context);
    int changes = 0;
    Resources()->GlobalStorage().Changed.Add(
        [&](const game::meta::ResourcesStorage::ResourceChange&) { ++changes; });
    // Pins the shipped sector first, since the 50 expected below rests on it.
    ASSERT_EQ(Configs().wheel->Packs()[6].ToString(), "Gold: 50");
    wheel->ProcessRewards(6, {});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Saved("Gold"), 50);
    // Eight sectors have indices 0 to 7, so 8 is the first one outside.
    EXPECT_THROW(wheel->ProcessRewards(8, {}), std::out_of_range);
}

}  // namespace
