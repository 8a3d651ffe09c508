// The particle core: bursts and streams into a fixed pool, ageing, colour and size over life, and an
// attractor that every pulled particle reaches.
#include "engine/anim/particle_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using namespace engine::anim;

// Steps particle simulations by hand and compares counts, colour, size and arrival times with
// values worked out from the emitter settings. Burst builds the base definition, and the tests
// override single fields of it. Equal minimum and maximum settings keep random spread out of the
// checked numbers. Play is called before the first Step throughout.
ParticleEmitterDef Burst(int count, int cycles, float interval) {
    ParticleEmitterDef d;
    d.burstCount = count;
    d.burstCycles = cycles;
    d.burstInterval = interval;
    d.lifetimeMin = d.lifetimeMax = 0.5f;
    return d;
}

TEST(ParticleSimulationTest, BurstsAndStreamsFillThePoolAndParticlesDieOfAge) {
    struct Case {
        const char* name;
        ParticleEmitterDef def;
        float seconds;  // stepped in 0.01 s steps
        int emitted;
        bool emitting;
    };
    ParticleEmitterDef stream;
    stream.ratePerSecond = 100;
    // The duration ends between two particles: 100 per second for 0.205 s makes 20.5, so 20 come
    // out and rounding in the summed steps cannot tip the count.
    stream.duration = 0.205f;
    stream.lifetimeMin = stream.lifetimeMax = 10;
    ParticleEmitterDef small = Burst(10, 1, 0);
    small.maxParticles = 4;
    const Case cases[] = {
        {"one burst", Burst(3, 1, 0), 0.1f, 3, false},
        {"cycles one at a time", Burst(1, 5, 0.05f), 0.1f, 3, true},  // at 0, 0.05 and 0.1 s
        {"all cycles", Burst(1, 5, 0.05f), 0.3f, 5, false},
        {"a stream for its duration", stream, 0.5f, 20, false},
        {"a full pool drops the rest", small, 0.1f, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSimulation sim(c.def);
        sim.Play();
        // The quotient of two floats such as 0.1 / 0.01 may fall just short of 10; rounding
        // instead of truncating keeps the last step.
        for (int i = 0; i < static_cast<int>(std::lround(c.seconds / 0.01f)); ++i) sim.Step(0.01f);
        EXPECT_EQ(sim.Emitted(), c.emitted);
        EXPECT_EQ(sim.IsEmitting(), c.emitting);
    }

    ParticleSimulation sim(Burst(3, 1, 0));
    sim.Play();
    // The two steps straddle the 0.5 s lifetime: all three particles live at 0.49 s and none at
    // 0.51 s.
    sim.Step(0.49f);
    EXPECT_EQ(sim.LiveCount(), 3);
    sim.Step(0.02f);
    EXPECT_EQ(sim.LiveCount(), 0);
    EXPECT_FALSE(sim.IsAlive());
}

TEST(ParticleSimulationTest, ColourAndSizeFollowTheLife) {
    ParticleEmitterDef d = Burst(1, 1, 0);
    d.lifetimeMin = d.lifetimeMax = 1;
    d.speedMin = d.speedMax = 0;
    d.sizeMin = d.sizeMax = 20;
    d.endSizeFactor = 0.5f;
    d.colorOverLife = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 1}}, {1, {1, 0, 0, 0}}};
    ParticleSimulation sim(d);
    sim.Play();
    // At a quarter of the life green is halfway from 1 to 0, and the size is 20 × (1 − 0.25 × 0.5)
    // = 17.5.
    sim.Step(0.25f);
    const Particle& p = sim.Particles().at(0);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 17.5f, 1e-4f);
    // At 0.75 of the life alpha is halfway between the last two keys, and the size is 20 × 0.625 =
    // 12.5.
    sim.Step(0.5f);
    EXPECT_NEAR(sim.Particles().at(0).color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(sim.Particles().at(0).size, 12.5f, 1e-4f);
}

TEST(ParticleSimulationTest, EveryAttractedParticleArrivesOnceAtTheEndOfItsTravel) {
    ParticleEmitterDef d = Burst(1, 5, 0.05f);
    d.lifetimeMin = d.lifetimeMax = 0.1f;  // shorter than the trip: attracted particles do not die of age
    ParticleSimulation sim(d);
    ParticleAttraction pull;
    pull.target = {300, -200};
    pull.delay = 0.2f;
    pull.travelMin = pull.travelMax = 0.5f;
    sim.SetAttraction(pull);
    std::vector<float> arrivals;
    float now = 0;
    sim.onArrived = [&](const Particle& p) {
        EXPECT_EQ(p.position, (Vector2{300, -200}));
        arrivals.push_back(now);
    };
    sim.Play();
    // The 200 steps cover 2 s; the last particle is born at 0.2 s and arrives at about 0.9 s.
    for (int i = 0; i < 200; ++i) {
        // Advanced before Step, so an arrival is stamped with the end of its step; the tolerance
        // below is just over one step.
        now += 0.01f;
        sim.Step(0.01f);
    }
    ASSERT_EQ(arrivals.size(), 5u);
    // Emitted 0.05 s apart, each arrives 0.7 s after its birth.
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i], 0.7f + 0.05f * static_cast<float>(i), 0.011f);
    EXPECT_FALSE(sim.IsAlive());

    // The same seed flies the same way.
    ParticleSimulation a(d), b(d);
    a.Play();
    b.Play();
    a.Step(0.05f);
    b.Step(0.05f);
    EXPECT_EQ(a.Particles().at(0).position, b.Particles().at(0).position);
}

}  // namespace
