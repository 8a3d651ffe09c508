// Tween timing: exact ends, kills, targets, delays, loops, time modes and handles.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

// Drives single tweens through frames of chosen length and checks values, callbacks and handle
// states after them. Many tests use Counted, which animates the fixture's own float and counts its
// callbacks; the others bind tweens to locals, components or transforms. Since the float and
// counters are shared by the cases of a table, loops reset what they are about to check. Time
// comes from the fixture's frames, so each expected value follows from frame length, time scale,
// delay and ease.
class TweenTest : public testsupport::EngineTest {
protected:
    // A float tween of `value` with counters on every callback.
    Tween Counted(float to, float duration) {
        // The lambdas hold the fixture's address, and the getter is called when the tween starts,
        // so a test may set the value right up to then.
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .OnPlay([this] { ++plays; })
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
    float value = 0;
    int plays = 0, updates = 0, completes = 0, kills = 0;
};

// The frame count is the first at which the summed deltas reach the duration, with rounding
// forgiven; a zero duration still takes one frame.
struct ExactEndCase {
    const char* name;
    float from, to, duration, dt;
    int frames;  // the frame on which the tween ends
    Ease ease;
};

TEST_F(TweenTest, EndValueIsExactOnTheLastFrame) {
    const ExactEndCase cases[] = {
        {"one second at 60 Hz", 0, 1, 1, 1.0f / 60, 60, Ease::Linear},
        {"fixed-step deltas that sum short", 0.1f, 0.7f, 1, 0.02f, 50, Ease::OutQuad},
        {"tenths", -3.3f, 7.9f, 0.3f, 0.1f, 3, Ease::InOutSine},
        {"overshooting ease", 2.2f, 0.6f, 0.5f, 1.0f / 30, 15, Ease::OutBack},
        {"zero duration", 1, 5, 0, 0.1f, 1, Ease::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the tween's first frame, which reads it as the start value.
        value = c.from;
        completes = 0;
        auto t = Counted(c.to, c.duration).SetEase(c.ease);
        for (int f = 1; f < c.frames; ++f) {
            Frames(1, c.dt);
            // Guards the other side of the count: a tween that ended a frame early would also show
            // the exact end value below.
            ASSERT_TRUE(t.IsActive()) << "ended early at frame " << f;
        }
        Frames(1, c.dt);
        // Start plus difference can miss the target in float arithmetic, and an overshooting ease
        // makes it worse, so the end has to be the given number itself.
        EXPECT_EQ(value, c.to);  // exact, not near
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
        EXPECT_EQ(completes, 1);
    }
}

struct Starter : Component {
    float* value;
    Tween tween;
    explicit Starter(float* v) : value(v) {}
    void Update() override {
        // The handle stays valid once assigned, so the tween is made in the first update and not
        // again.
        if (tween.IsValid()) return;
        float* v = value;
        tween = Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 10, 1).SetEase(Ease::InQuad);
    }
};

TEST_F(TweenTest, MovesAlongTheEaseFromTheFrameAfterItWasMade) {
    // Made between frames: the next frame moves it.
    auto t = Counted(10, 1).SetEase(Ease::InQuad);
    // A quarter of the way, InQuad gives 0.25² = 0.0625, so the value is 0.625; after the second
    // frame 0.5² = 0.25 gives 2.5.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 10 * 0.0625f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 10 * 0.25f);
    EXPECT_EQ(plays, 1);

    // Made in a component's Update: that frame's delta was time before it existed.
    float other = 0;
    GameObject::Create("starter")->AddComponent<Starter>(&other);
    Frames(1, 0.25f);
    EXPECT_EQ(other, 0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(other, 10 * 0.0625f);
}

TEST_F(TweenTest, KillLeavesTheValueOrCompletesIt) {
    struct Case {
        bool complete;
        float expected;
        int completes, kills;
    };
    // An eighth of a second towards 4 gives 0.5. A plain kill keeps that and fires the kill
    // callback alone; a completing kill jumps to 4 and fires both.
    for (Case c : {Case{false, 0.5f, 0, 1}, Case{true, 4, 1, 1}}) {
        SCOPED_TRACE(c.complete);
        value = 0;
        completes = kills = 0;
        auto t = Counted(4, 1).SetEase(Ease::Linear);
        Frames(1, 0.125f);
        ASSERT_FLOAT_EQ(value, 0.5f);
        t.Kill(c.complete);
        EXPECT_EQ(value, c.expected);
        EXPECT_FALSE(t.IsActive());
        // Further frames prove that an ended tween no longer writes its value.
        Frames(5, 0.1f);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, c.kills);
        t.Kill(true);  // a second kill on an ended tween does nothing
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, CompletingADelayedTweenStillReadsItsStart) {
    value = 2;
    auto t = Counted(8, 1).SetDelay(5).SetEase(Ease::Linear);
    Frames(2, 0.1f);
    // Only 0.2 s of the five-second delay has passed, so the tween has not begun. Complete skips
    // the rest of the delay and still reports completion once.
    t.Complete();
    EXPECT_EQ(value, 8);
    EXPECT_EQ(completes, 1);
}

struct Holder : Component {
    float level = 0;
};

TEST_F(TweenTest, StopsSilentlyWhenItsTargetIsDestroyed) {
    auto* go = GameObject::Create("target");
    auto* holder = go->AddComponent<Holder>();
    int callbacks = 0;
    auto move = Tweens::Move(go->GetTransform(), {5, 0, 0}, 1)
                    .OnUpdate([&] { ++callbacks; })
                    .OnComplete([&] { ++callbacks; })
                    .OnKill([&] { ++callbacks; });
    // A setter into a component: it must never run once the component is freed.
    auto level =
        Tweens::To<float>([holder] { return holder->level; }, [holder](float v) { holder->level = v; }, 1, 1)
            .SetTarget(Ref<Holder>(holder));
    Frames(5, 0.1f);
    // Shows that the callbacks are wired up, so the unchanged count further down means silence and
    // not a missing connection.
    ASSERT_GT(callbacks, 0);
    EXPECT_TRUE(Tweens::IsTweening(go->GetTransform()));
    Object::Destroy(go);
    Frames(1, 0.1f);  // still moves this frame; freed at its end
    // Taken after the frame in which the object dies, because the update callback may still run
    // during it.
    int seen = callbacks;
    // Two more seconds are well past the one-second duration, so a surviving tween would have
    // completed and raised the count.
    Frames(20, 0.1f);
    EXPECT_EQ(callbacks, seen);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_FALSE(level.IsActive());
    EXPECT_EQ(engine->Service<TweenManager>().ActiveCount(), 0);
    move.Kill(true);  // a handle to a tween of a freed object stays harmless
    level.Complete();
}

TEST_F(TweenTest, KillByTargetTransformAndById) {
    auto* go = GameObject::Create("a");
    auto* holder = go->AddComponent<Holder>();
    auto* other = GameObject::Create("b");
    // Three kinds of binding are set against each other: a transform, a component of the same
    // object, and the transform of another object.
    auto scale = Tweens::Scale(go->GetTransform(), 2, 1);
    auto fade =
        Tweens::To<float>([holder] { return holder->level; }, [holder](float v) { holder->level = v; }, 1, 1)
            .SetTarget(holder);
    auto unrelated = Tweens::LocalMove(other->GetTransform(), {1, 1, 0}, 1);

    EXPECT_EQ(Tweens::Kill(go->GetTransform()), 1);  // the transform's tweens only
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    // The first scale tween is already dead, so a new one is needed to try the kill by the
    // object's id. Passing true completes it, hence the scale of 3 checked below.
    auto again = Tweens::Scale(go->GetTransform(), 3, 1);
    EXPECT_EQ(Tweens::KillById(go->GetInstanceID(), true), 1);  // the object's and its transform's
    EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(fade.IsActive());  // the component is an object of its own
    EXPECT_EQ(Tweens::KillById(holder->GetInstanceID(), true), 1);
    EXPECT_EQ(holder->level, 1);
    EXPECT_FALSE(again.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_EQ(Tweens::Kill(Ref<GameObject>(other)), 0);  // bound to the transform, not the object
}

TEST_F(TweenTest, DelayCountsOnTheTweensOwnClockAndStartValueIsReadAfterIt) {
    struct Case {
        const char* name;
        bool ignoreTimeScale;
        float timeScale;
        int playFrame;  // frame (after creation) on which the delay ends
    };
    // The delay is 0.5 s in frames of 0.1 s: five frames at full speed or on unscaled time, ten
    // when the scaled clock runs at half speed.
    const Case cases[] = {
        {"scaled", false, 1, 5}, {"scaled at half speed", false, 0.5f, 10}, {"unscaled", true, 0.5f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        value = 0;
        plays = 0;
        auto t = Counted(10, 0.5f).SetDelay(0.5f).SetUpdate(c.ignoreTimeScale).SetEase(Ease::Linear);
        for (int f = 1; f < c.playFrame; ++f) Frames(1, 0.1f);
        EXPECT_EQ(plays, 0);
        value = 4;  // changed during the delay: the tween starts from here
        Frames(1, 0.1f);
        EXPECT_EQ(plays, 1);
        // The frame that ends the delay starts the tween at zero progress, so the value is still
        // the 4 it has just read.
        EXPECT_EQ(value, 4);
        Frames(1, 0.1f);
        // One frame later 0.1 s of 0.5 s has passed on an unslowed clock: 4 + 6 × 0.2 = 5.2. At
        // half speed it is 4 + 6 × 0.1 = 4.6.
        EXPECT_NEAR(value, 4 + 6 * (c.ignoreTimeScale ? 0.2f : 0.2f * c.timeScale), 1e-4);
        // Stopped here because it would go on writing the shared float during the next case.
        t.Kill();
    }
    // The time scale was changed through a static call, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Time::SetTimeScale(0.5f);
    auto a =
        Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    auto b = Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
                 .SetEase(Ease::Linear)
                 .SetUpdate(true);
    // One second of real frames is half a second at scale 0.5, so the unscaled tween is done while
    // the other is halfway.
    Frames(10, 0.1f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_NEAR(scaled, 0.5f, 1e-5);
    EXPECT_TRUE(a.IsActive());
    Frames(10, 0.1f);
    EXPECT_EQ(scaled, 1);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each frame of half a cycle
    };
    // A frame that lands on the seam between cycles shows the next cycle's start: restart reads 0
    // there, and reads 1 just at the very end. Incremental begins a cycle where the last one
    // stopped, so three cycles of 1 reach 3.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1}},
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {"incremental", 3, LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        completes = 0;
        auto t = Counted(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1, 0.25f);
            seen.push_back(value);
        }
        // Exact comparison works because quarters and halves have exact float forms.
        EXPECT_EQ(seen, c.values);
        // Completion is reported once for the whole run, not once per cycle.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(t.Duration(), c.loops * 0.5f);
    }
}

TEST_F(TweenTest, EndlessEulerRotationTurnsForEver) {
    auto* go = GameObject::Create("glow");
    auto& tr = go->GetTransform();
    bool completed = false;
    // A full turn ends in the orientation it began with, so the tween must blend the angles
    // themselves to move at all. The speed is 180 degrees a second: 2.5 s makes 450, seen as 90,
    // and 2.75 s makes 495, seen as 135.
    auto spin =
        Tweens::LocalRotateEuler(tr, {0, 0, 360}, 2).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
            completed = true;
        });
    Frames(2, 0.25f);  // 0.5 s: a quarter turn
    EXPECT_NEAR(tr.LocalEulerAngles().z, 90, 1e-3);
    Frames(8, 0.25f);  // 2.5 s: a full turn later, the same angle
    EXPECT_NEAR(tr.LocalEulerAngles().z, 90, 1e-3);
    Frames(1, 0.25f);  // 2.75 s: past the half turn
    EXPECT_NEAR(tr.LocalEulerAngles().z, 135, 1e-3);
    // A further 100 s is fifty turns, and the tween still has to be playing.
    Frames(400, 0.25f);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_FALSE(completed);
    // Endless loops give an infinite duration, which code that adds up durations must expect.
    EXPECT_TRUE(std::isinf(spin.Duration()));
    Tweens::Kill(tr);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    auto t = Counted(1, 1).SetEase(Ease::Linear);
    Frames(2, 0.1f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Half a second passes while paused and must not count, so the value stays at 0.2 and eight
    // more frames finish the tween.
    Frames(5, 0.1f);
    EXPECT_NEAR(value, 0.2f, 1e-6);
    t.Play();
    // Resuming fires the play callback again, inside Play itself, so it is not a once-per-tween
    // signal.
    EXPECT_EQ(plays, 2);
    Frames(8, 0.1f);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, CurveEaseAndValueKinds) {
    // The curve is the eased progress: here it rises to 1 by the middle and stays there.
    anim::AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    auto t = Counted(10, 1).SetEase(curve);
    // At 0.25 s the curve is midway between its keys and gives 0.5, so the value is 5. At 0.5 s it
    // reaches 1 and the value is already 10, though the tween itself runs on.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 5);
    Frames(1, 0.25f);
    EXPECT_EQ(value, 10);

    Color color = Color::Clear();
    Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 1), 1)
        .SetEase(Ease::Linear);
    std::string text = "10";
    std::vector<std::string> texts;
    Tweens::To<std::string>([&] { return text; },
                            [&](std::string s) {
                                text = s;
                                texts.push_back(s);
                            },
                            "2048", 0.4f)
        .SetEase(Ease::Linear);
    Frames(2, 0.1f);
    // Two frames are 0.2 of the colour's second, so alpha is 0.2 and green 0.5 × 0.2 = 0.1.
    EXPECT_FLOAT_EQ(color.a, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.1f);
    Frames(2, 0.1f);
    // One more of the four target characters appears per frame, with any longer old text still
    // showing behind: "2" + "0", then "20", "204" and "2048".
    EXPECT_EQ(texts, (std::vector<std::string>{"20", "20", "204", "2048"}));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    // Declared before the throw, because the fixture fails a test whose logged exception was not
    // announced.
    ExpectLoggedException("tween callback: boom");
    float other = 0;
    Counted(1, 0.2f).OnComplete([] { throw std::runtime_error("boom"); });
    auto t = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f);
    // Both tweens end within these five frames, the throwing one first, so the other has to keep
    // moving after the exception.
    Frames(5, 0.1f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(kills, 1);  // the kill callback still ran after the failed completion
    EXPECT_TRUE(Log().Contains("boom"));
}

TEST_F(TweenTest, EmptyHandleIsHarmless) {
    Tween t;
    // Setters on an empty handle do nothing yet still return something to chain on, so callers
    // need no check first.
    t.SetEase(Ease::OutBounce).SetDelay(1).OnComplete([] {});
    t.Kill(true);
    t.Pause();
    t.Play();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.Duration(), 0);
}

}  // namespace
