// Timeline playback (play, pause, stop, end and rewind, markers) and the effect pool (spawn, timed return,
// reuse).
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/effect_pool.h"
#include "engine/anim/playable_director.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::anim::AnimationCurve;
using engine::anim::EffectPool;
using engine::anim::PlayableDirector;
using engine::anim::PlayState;
using engine::anim::Timeline;

// Runs a timeline director and the effect pool through simulated frames and checks their state at
// moments counted in frames. MakeDirector builds a one-second timeline whose track and marker
// write into the fixture's value and markers, so the tests see playback through these two fields.
// The pool tests follow an instance from Spawn through a delayed Return to its reuse, or to its
// destruction while the return is still due.
class PlaybackTest : public testsupport::EngineTest {
protected:
    // 0 → 1 over 0.5 s, back to 0 at 1 s; a marker at 0.25 s.
    PlayableDirector* MakeDirector() {
        auto timeline = std::make_shared<Timeline>();
        // The tangents equal the slopes of the straight lines, 1 / 0.5 s = 2 up and −2 down, so
        // the Hermite segments are linear and values are easy to predict.
        timeline->AddFloatTrack(AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}}),
                                [this](float v) { value = v; });
        timeline->AddMarker(0.25f, [this] { ++markers; });
        auto* d = engine::GameObject::Create("director")->AddComponent<PlayableDirector>();
        d->SetTimeline(timeline);
        return d;
    }
    // Starts outside the curve's range of 0 to 1, so reading 0 right after Play shows that Play
    // itself applied time zero.
    float value = -1;
    int markers = 0;
};

TEST_F(PlaybackTest, PlaysToTheEndOnGameTimeThenStopsAtTimeZero) {
    PlayableDirector* d = MakeDirector();
    EXPECT_DOUBLE_EQ(d->Duration(), 1.0);
    int stopped = 0;
    d->Stopped.Add([&] { ++stopped; });
    d->Play();
    EXPECT_EQ(d->State(), PlayState::Playing);
    EXPECT_FLOAT_EQ(value, 0);
    // 25 × 0.02 s = 0.5 s: the peak of the curve, with the marker at 0.25 s already passed.
    Frames(25, 0.02f);
    EXPECT_NEAR(d->Time(), 0.5, 1e-6);
    EXPECT_NEAR(value, 1, 1e-5);
    EXPECT_EQ(markers, 1);
    // 49 frames make 0.98 s, so the timeline must still be running.
    Frames(24, 0.02f);
    EXPECT_EQ(d->State(), PlayState::Playing);
    Frames(1, 0.02f);  // frame 50 reaches 1 s exactly, not one frame late
    EXPECT_EQ(d->State(), PlayState::Paused);
    EXPECT_EQ(d->Time(), 0.0);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(stopped, 1);
    // More frames after the end show that the rewind to zero does not set the marker off again.
    Frames(5, 0.02f);
    EXPECT_EQ(markers, 1);
}

TEST_F(PlaybackTest, PauseHoldsTimeAndValuesAndPlayGoesOn) {
    PlayableDirector* d = MakeDirector();
    d->Play();
    Frames(10, 0.02f);
    d->Pause();
    const float held = value;
    // These frames would add 0.6 s if a paused director still counted time.
    Frames(30, 0.02f);
    EXPECT_NEAR(d->Time(), 0.2, 1e-6);
    EXPECT_EQ(value, held);
    d->Play();
    // 40 × 0.02 s = 0.8 s, which with the 0.2 s held over the pause reaches the end at 1 s.
    Frames(40, 0.02f);
    EXPECT_EQ(d->State(), PlayState::Paused);
    EXPECT_EQ(d->Time(), 0.0);
}

TEST_F(PlaybackTest, StopRewindsAndTimeScaleSlowsPlayback) {
    PlayableDirector* d = MakeDirector();
    d->Play();
    Frames(10, 0.02f);
    d->Stop();
    EXPECT_EQ(d->Time(), 0.0);
    EXPECT_FLOAT_EQ(value, 0);
    engine::Time::SetTimeScale(0.5f);
    // Playing counts from the rewound zero; had Stop kept its 0.2 s, the time below would be 0.4.
    d->Play();
    Frames(10, 0.04f);  // 0.4 s of real time is 0.2 s of game time
    EXPECT_NEAR(d->Time(), 0.2, 1e-6);
}

TEST_F(PlaybackTest, PoolReturnsAfterTheDelayAndReusesInstances) {
    int built = 0;
    engine::assets::ObjectTemplate effect{"Effects/Hit.tpl", {}, [&](engine::Transform* parent) {
                                              ++built;
                                              return engine::GameObject::Create("hit", parent);
                                          }};
    EffectPool& pool = EffectPool::Current();
    engine::GameObject* a = pool.Spawn(effect, {1, 2, 3}, engine::Quaternion::Euler(0, 0, 90));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
    pool.Return(*a, 0.2f);
    // Nine frames make 0.18 s, short of the 0.2 s delay; the tenth reaches it.
    Frames(9, 0.02f);
    EXPECT_TRUE(a->ActiveSelf());
    Frames(1, 0.02f);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.FreeCount("Effects/Hit.tpl"), 1u);
    engine::GameObject* b = pool.Spawn(effect, {4, 5, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(built, 1);
    // The first instance is out again as b, so the pool has none free and must build a second.
    engine::GameObject* c = pool.Spawn(effect, {0, 0, 0}, engine::Quaternion::Identity());
    EXPECT_NE(c, a);
    EXPECT_EQ(built, 2);
}

TEST_F(PlaybackTest, PoolForgetsInstancesDestroyedMeanwhile) {
    engine::assets::ObjectTemplate effect{
        "Effects/Hit.tpl", {}, [](engine::Transform* p) { return engine::GameObject::Create("hit", p); }};
    EffectPool& pool = EffectPool::Current();
    engine::GameObject* a = pool.Spawn(effect, {}, engine::Quaternion::Identity());
    pool.Return(*a, 0.1f);
    engine::Object::Destroy(a);
    Frames(10, 0.02f);  // the due return finds nothing to touch
    EXPECT_EQ(pool.FreeCount("Effects/Hit.tpl"), 0u);
    // An object the pool did not make is destroyed on return.
    auto* stranger = engine::GameObject::Create("stranger");
    // A Ref can still be asked about the object after its destruction, which the raw pointer
    // cannot.
    engine::Ref<engine::GameObject> ref(stranger);
    pool.Return(*stranger);
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
}

}  // namespace
