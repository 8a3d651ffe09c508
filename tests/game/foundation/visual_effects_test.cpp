// World effects: the pooled fly-from-to burst (held until its delay, pulled by a growing field, every
// particle a hit, the first hit announced once, its wait ended by the last particle or quietly by Stop,
// handlers dropped on despawn), the plain effect, and the end of an effect as a stream.
#include "game/foundation/visual_effects.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/game/support/game_fixture.h"

namespace {

using namespace engine;
using game::foundation::FlyFromToEffect;
using game::foundation::SimpleVisualEffect;
using game::foundation::VisualEffectsUtils;

// Runs world effects frame by frame and checks when they hit, finish or go quiet. A helper builds
// a fly effect with a child particle system, and Play returns a task that completes with the last
// particle or on Stop. The plain effect is watched as a stream, whose end is compared with the
// life of its particles.
class VisualEffectsTest : public testsupport::GameTest {
protected:
    // The effect sits on the root and its particle system on a child object, linked through the
    // definition before the component is added. The emitter's own burst count is 1, yet Play(5)
    // leads to five hits, so the number comes from the Play argument.
    FlyFromToEffect* MakeFly() {
        GameObject* root = GameObject::Create("FlyFromTo");
        GameObject* particles = GameObject::Create("Particles", &root->GetTransform());
        auto* system = particles->AddComponent<render::ParticleSystem>();
        anim::ParticleEmitterDef def;
        def.burstCount = 1;
        def.speedMin = 0.5f;
        def.speedMax = 1;
        def.lifetimeMin = def.lifetimeMax = 0.5f;  // no particle outlives the field's reach here
        system->SetDef(def);
        FlyFromToEffect::Def fly;
        fly.particle = system;
        fly.moveDelay = 0.2f;
        fly.fieldRangeTime = 0.3f;
        auto* effect = root->AddComponent<FlyFromToEffect>(fly);
        effect->Position = {1, 1, 0};
        effect->Destination = {4, 1, 0};
        return effect;
    }
};

TEST_F(VisualEffectsTest, ABurstWaitsForTheFieldThenEveryParticleFliesToTheDestination) {
    FlyFromToEffect* effect = MakeFly();
    int first = 0;
    effect->FirstParticleHit += [&first] { ++first; };
    auto done = effect->Play(5);
    EXPECT_TRUE(effect->IsPlaying());
    // 0.1 s, half of the 0.2 s move delay.
    Frames(10, 0.01f);
    EXPECT_FALSE(effect->FieldEnabled()) << "held for the move delay";
    EXPECT_EQ(effect->Hits(), 0);
    // Capped at 300 frames, 3 s, so a wait that never ends fails the next assertion instead of
    // hanging the test.
    for (int i = 0; i < 300 && !done.IsCompleted(); ++i) Frames(1, 0.01f);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_TRUE(effect->FieldEnabled());
    EXPECT_EQ(effect->Hits(), 5) << "none died on the way";
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(VisualEffectsTest, StopEndsTheWaitQuietlyAndADespawnDropsTheHandlers) {
    FlyFromToEffect* effect = MakeFly();
    int first = 0;
    effect->FirstParticleHit += [&first] { ++first; };
    auto done = effect->Play(3);
    // 0.05 s, so Stop arrives while the field is still pending. The later 1 s goes far beyond the
    // delay and would reveal a field that switched on anyway.
    Frames(5, 0.01f);
    effect->Stop();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    Frames(100, 0.01f);
    EXPECT_FALSE(effect->FieldEnabled()) << "the pending field went with the stop";

    // The same effect is played again afterwards, as a pooled object would be.
    effect->OnDespawned();
    auto again = effect->Play(2);
    for (int i = 0; i < 300 && !again.IsCompleted(); ++i) Frames(1, 0.01f);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(effect->Hits(), 2);
    // The second burst did hit twice, so a zero here means the handler is gone, not that nothing
    // happened.
    EXPECT_EQ(first, 0) << "the despawn dropped the handler";
}

TEST_F(VisualEffectsTest, AnEffectEndsWhenItsParticlesAreGoneOrAfterAFrameWithoutParticles) {
    auto* bare = GameObject::Create("Bare")->AddComponent<SimpleVisualEffect>();
    int ticks = 0;
    bool ended = false;
    auto sub = VisualEffectsUtils::ObserveEffectEnd(*bare).Subscribe([&](const int64_t&) { ++ticks; },
                                                                     [&] { ended = true; });
    Frames(3);
    // With no particle system the stream emits once and ends, though three frames were run.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(ended);

    GameObject* go = GameObject::Create("Sparks");
    auto* system = go->AddComponent<render::ParticleSystem>();
    anim::ParticleEmitterDef def;
    def.burstCount = 4;
    // Equal limits give each particle the same 0.2 s life, which makes the end predictable.
    def.lifetimeMin = def.lifetimeMax = 0.2f;
    system->SetDef(def);
    auto* effect = go->AddComponent<SimpleVisualEffect>();
    effect->Play();
    EXPECT_TRUE(system->IsPlaying());
    ended = false;
    auto sub2 =
        VisualEffectsUtils::ObserveEffectEnd(*effect).Subscribe([](const int64_t&) {}, [&] { ended = true; });
    // 0.1 s is inside that life; the next 20 frames bring the total to 0.3 s, past it.
    Frames(10, 0.01f);
    EXPECT_FALSE(ended);
    Frames(20, 0.01f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
