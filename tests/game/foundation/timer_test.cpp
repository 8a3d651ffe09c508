// Countdown timers: published values and completion on the clock, loop, pause, errors and text forms.
#include "game/foundation/timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/foundation/float_timer.h"
#include "game/foundation/timer_extension.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;
using namespace std::chrono_literals;

namespace {

// Records "value@seconds" of every published time left and "done@seconds" of each completion.
class TimerTest : public testsupport::EngineTest {
protected:
    // Updates and completions share one list, so a single comparison also checks their relative
    // order.
    std::vector<std::string> log;
    // The handlers capture the fixture, so a watched timer must not outlive it. Attach before
    // Start to catch the first value, which Start publishes immediately.
    void Watch(Timer& timer) {
        timer.Update +=
            [this](TimeSpan left) { log.push_back(fmt::format("{}@{}", TotalSeconds(left), Now())); };
        timer.Completed += [this] { log.push_back(fmt::format("done@{}", Now())); };
    }
    // Unscaled time keeps the stamps in real seconds whatever the time scale is.
    static double Now() { return Time::UnscaledElapsed(); }
};

TEST_F(TimerTest, CountsDownInWholeStepsAndCompletesOneIntervalAfterZero) {
    Timer timer;
    Watch(timer);
    timer.Start(3s);
    EXPECT_TRUE(timer.IsRuning());
    // 20 x 0.25 s = 5 s, one second beyond the expected completion, so an extra tick would be
    // recorded.
    Frames(20, 0.25f);
    // Zero is published at 3 s, but completion waits one more interval, so a 3 s countdown
    // completes at 4 s.
    EXPECT_EQ(log, (std::vector<std::string>{"3@0", "2@1", "1@2", "0@3", "done@4"}));
    EXPECT_FALSE(timer.IsRuning());
}

TEST_F(TimerTest, LoopRestartsFromTheStartValueAndCompletesEachCycle) {
    Timer timer;
    timer.SetLoop(true);
    Watch(timer);
    timer.Start(2s);
    Frames(24, 0.25f);  // 6 s
    // A 2 s loop has a 3 s period. The tick that ends a cycle publishes the start value again
    // before it raises the completion, and that same instant opens the next cycle: 2@3, then 1@4.
    EXPECT_EQ(
        log, (std::vector<std::string>{"2@0", "1@1", "0@2", "2@3", "done@3", "1@4", "0@5", "2@6", "done@6"}));
    EXPECT_TRUE(timer.IsRuning());
}

TEST_F(TimerTest, ANonMultipleStartEndsBelowZeroThenStopPublishesZero) {
    Timer timer;
    Watch(timer);
    timer.Start(2500ms);
    Frames(20, 0.25f);
    // One-second steps from 2.5 pass zero: 1.5, 0.5, -0.5. The next tick sets the value to 0
    // before completing. A whole countdown shows no such extra entry, because it already stands at
    // 0.
    EXPECT_EQ(log, (std::vector<std::string>{"2.5@0", "1.5@1", "0.5@2", "-0.5@3", "0@4", "done@4"}));
}

TEST_F(TimerTest, PauseKeepsTheTimeLeftAndContinueStartsAFreshInterval) {
    Timer timer;
    timer.Start(10s);
    Frames(10, 0.25f);  // 2.5 s
    timer.Pause();
    // Two whole steps were taken, 10 to 8. The remaining half second is not part of the time left.
    EXPECT_EQ(timer.TimeLeft(), 8s);
    EXPECT_FALSE(timer.IsRuning());
    Frames(8, 0.25f);
    // Attached only now, so the list holds just what happens after the pause.
    Watch(timer);
    timer.Continue();
    Frames(3, 0.25f);
    // 0.75 s after Continue nothing has been published, so the half second from before the pause
    // was not carried over.
    EXPECT_TRUE(log.empty());
    Frames(1, 0.25f);
    // 2.5 s running + 2 s paused + one full interval = 5.5 s.
    EXPECT_EQ(log, (std::vector<std::string>{"7@5.5"}));
}

TEST_F(TimerTest, CompleteEndsAtOnceAndOnlyLogsWhenNoTimeIsLeft) {
    Timer timer;
    Watch(timer);
    timer.Start(5s);
    Frames(4, 0.25f);
    timer.Complete();
    // Complete publishes zero first and then the completion, both at the current time instead of
    // the next tick.
    EXPECT_EQ(log, (std::vector<std::string>{"5@0", "4@1", "0@1", "done@1"}));
    EXPECT_FALSE(timer.IsRuning());
    timer.Complete();
    timer.Continue();
    // One error each from the second Complete and from Continue. Neither adds to the recorded
    // list, which stays at four entries.
    EXPECT_EQ(Log().Count(LogType::Error), 2);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Try to start empty timer!"));
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerTest, StartFromZeroLogsAndRaisesStartedButNeverCompletes) {
    Timer timer;
    Watch(timer);
    std::vector<TimeSpan> started;
    timer.Started += [&](TimeSpan s) { started.push_back(s); };
    timer.Start(0s);
    Frames(10, 0.25f);
    // Started is raised even for a zero start, while no value and no completion follow.
    EXPECT_EQ(started, (std::vector<TimeSpan>{0s}));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Try to start empty timer!"));
    EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, BadArgumentsThrowAndLeaveTheTimerAsItWas) {
    Timer timer;
    timer.Start(3s);
    struct Bad {
        TimeSpan total, interval;
        const char* message;
    };
    // One row has an interval that is too short, the other a negative total. Both must fail while
    // the 3 s countdown is active.
    for (const Bad& b : {Bad{5s, 500us, "Update time to small"}, Bad{-1s, 1s, "Initial time is sub zero"}}) {
        try {
            timer.Start(b.total, b.interval);
            ADD_FAILURE() << b.message;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    // 0.001 s itself is below the single-precision 0.001.
    EXPECT_THROW(timer.Start(1s, 1ms), std::out_of_range);
    // This start succeeds and replaces the countdown with 2 ms steps, so the timer is started
    // again before the last check.
    EXPECT_NO_THROW(timer.Start(1s, 2ms));
    timer.Start(3s);
    Frames(4, 0.25f);
    EXPECT_EQ(timer.TimeLeft(), 2s);  // the running countdown went on at one-second steps
}

TEST_F(TimerTest, RealTimeSchedulerIgnoresTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Timer game, real(rx::Scheduler::MainThreadIgnoreTimeScale);
    game.Start(2s);
    real.Start(2s);
    // 8 x 0.25 s = 2 s of real time but only 1 s of game time at scale 0.5, so one timer has taken
    // two steps and the other one.
    Frames(8, 0.25f);
    EXPECT_EQ(game.TimeLeft(), 1s);
    EXPECT_EQ(real.TimeLeft(), 0s);
}

TEST_F(TimerTest, SubscribersGetTheCurrentValueAndSeeTheEndOnDispose) {
    Timer timer;
    timer.Start(4s);
    std::vector<TimeSpan> seen;
    bool ended = false;
    // Subscribing to a running timer yields the present 4 s straight away, before the first step
    // to 3 s.
    timer.Subscribe([&](const TimeSpan& t) { seen.push_back(t); }, [&] { ended = true; });
    Frames(4, 0.25f);
    int completions = 0;
    timer.Completed += [&] { ++completions; };
    // Dispose ends the stream for subscribers without counting as a completion. The 7.5 s that
    // follow would cover the rest of the countdown if it were still ticking.
    timer.Dispose();
    EXPECT_EQ(seen, (std::vector<TimeSpan>{4s, 3s}));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(timer.IsRuning());
    Frames(30, 0.25f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerTest, ATimerDestroyedWhileRunningStopsTicking) {
    auto timer = std::make_unique<Timer>();
    std::vector<TimeSpan> seen;
    // Subscribed before Start, so the first value seen is the idle timer's 0.
    timer->Subscribe([&](const TimeSpan& t) { seen.push_back(t); });
    timer->Start(3s);
    Frames(6, 0.25f);  // 1.5 s: one step
    timer.reset();
    Frames(20, 0.25f);  // a tick on the freed timer would publish (and the sanitiser build would stop here)
    EXPECT_EQ(seen, (std::vector<TimeSpan>{0s, 3s, 2s}));
}

// A component with nothing but SetText, which is enough for BindWithText, and whose last text can
// be read back.
struct TextStub final : Component {
    std::string text;
    void SetText(std::string t) { text = std::move(t); }
};

TEST_F(TimerTest, BindWithTextWritesAtOnceAndOnEveryChange) {
    auto* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextStub>();
    Timer timer;
    timer.Start(25h + 1min + 2s);
    TimerExtension::BindWithText(timer, *text);
    EXPECT_EQ(text->text, "01:01:02");  // hours 0-23, no days
    Frames(4, 0.25f);
    EXPECT_EQ(text->text, "01:01:01");
    // A new binding writes at once, so its form is visible without waiting for a tick: 1 s and no
    // hundredths give "01.00".
    TimerExtension::BindWithText(timer, *text, "ss\\.ff");
    EXPECT_EQ(text->text, "01.00");
    TimerExtension::BindWithText(timer, *text,
                                 [](TimeSpan t) { return TimerExtension::ToStringTotalHours(t); });
    // Total hours keep the day, so 25 h reads 25 here where the default form showed 01.
    EXPECT_EQ(text->text, "25:01:01");
    Object::Destroy(go);
    // The timer outlives the label and takes two more steps here.
    Frames(8, 0.25f);  // the bindings must not write into the freed text
}

struct FormatCase {
    TimeSpan time;
    std::string (*form)(TimeSpan);
    const char* expected;
};

TEST(TimerExtensionTest, DisplayForms) {
    // Total hours grow past two digits instead of wrapping at a day, so 100 h stays 100. In a
    // negative time each part carries its own sign.
    const FormatCase cases[] = {
        {26h + 5min + 9s, TimerExtension::ToStringTotalHours, "26:05:09"},
        {5s, TimerExtension::ToStringTotalHours, "00:00:05"},
        {100h, TimerExtension::ToStringTotalHours, "100:00:00"},
        {24h + 2h + 3min, TimerExtension::ToStringDaysAndHours, "1d 2h"},
        {2h + 5min, TimerExtension::ToStringHoursAndMinutes, "2h 5m"},
        {-(1h + 2min + 3s), TimerExtension::ToStringTotalHours, "-01:-02:-03"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form(c.time), c.expected);
}

TEST(TimerExtensionTest, CustomFormats) {
    // 76 h in total, so a format with hours alone shows 04 and the three days appear only through
    // "d".
    const TimeSpan t = 24h * 3 + 4h + 5min + 6s + 789ms;
    EXPECT_EQ(TimerExtension::FormatTimeSpan(t, Timer::DefaultFormat), "04:05:06");
    EXPECT_EQ(TimerExtension::FormatTimeSpan(t, "d\\.hh\\:mm\\:ss\\.fff"), "3.04:05:06.789");
    // The percent sign makes a lone letter a custom specifier.
    EXPECT_EQ(TimerExtension::FormatTimeSpan(t, "%s"), "6");
    EXPECT_EQ(TimerExtension::FormatTimeSpan(t, "'in 'm' min'"), "in 5 min");
    // Capital F drops trailing zeros: 500 ms prints as 5, not 500.
    EXPECT_EQ(TimerExtension::FormatTimeSpan(6s + 500ms, "s\\.FFF"), "6.5");
    // Among the rejected forms are a colon without an escape, a quote left open and a backslash
    // with nothing after it.
    for (const char* bad : {"", "hhh", "x", "hh:mm", "'open", "\\"})
        EXPECT_THROW(TimerExtension::FormatTimeSpan(t, bad), std::invalid_argument) << bad;
}

class FloatTimerTest : public testsupport::EngineTest {};

TEST_F(FloatTimerTest, ProgressAndWholeSecondStepsThenCompletion) {
    FloatTimer timer;
    std::vector<float> progress;
    std::vector<double> left;
    int started = 0, completed = 0;
    timer.Started += [&](TimeSpan) { ++started; };
    timer.Completed += [&] { ++completed; };
    timer.Progress().Subscribe([&](const float& p) { progress.push_back(p); });
    timer.TimeLeft().Subscribe([&](const TimeSpan& t) { left.push_back(TotalSeconds(t)); });
    timer.Start(2.0f);
    // 3 s of frames for a 2 s timer, which leaves room for a second completion to show.
    Frames(12, 0.25f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    // Each frame adds 0.25 / 2 = 0.125. The leading 0 comes from subscribing before Start.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
    // The time left changes only in whole seconds, four values against nine for the progress. The
    // first 0 is again the idle value.
    EXPECT_EQ(left, (std::vector<double>{0, 2, 1, 0}));
    timer.Start(1.0f);  // after a natural end it ticks again
    Frames(6, 0.25f);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 2);
}

}  // namespace
