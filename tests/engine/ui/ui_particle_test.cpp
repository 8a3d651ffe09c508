// Interface particles: simulated in their element's space, drawn as quads, and reported to their
// attractor as they arrive.
#include <gtest/gtest.h>

#include "engine/ui/ui_particle_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class UiParticleTest : public testsupport::UiTest {
public:
    UiParticleTest() {
        canvas = MakeCanvas("canvas");
        canvas->SetReferenceResolution({450, 800});
        GameObject* from = Element("from", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {-100, -200}, {10, 10});
        system = from->AddComponent<UIParticleSystem>();
        anim::ParticleEmitterDef def;
        def.burstCount = 1;
        def.burstCycles = 4;
        def.burstInterval = 0.05f;
        def.sizeMin = def.sizeMax = 20;
        system->Simulation().SetDef(def);
        GameObject* to = Element("to", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {100, 300}, {10, 10});
        attractor = to->AddComponent<UIParticleAttractor>();
        attractor->onAttracted += [this] { ++arrived; };
        system->SetAttractor(attractor);
    }
    size_t DrawnParticleVertices() {
        render::DrawList list;
        render::RenderSystem::Current().BuildFrame(list);
        size_t n = 0;
        for (auto& c : list.commands)
            if (c.kind == render::DrawCommand::Kind::Triangles) n += c.vertices.size();
        return n;
    }
    Canvas* canvas;
    UIParticleSystem* system;
    UIParticleAttractor* attractor;
    int arrived = 0;
};

TEST_F(UiParticleTest, TheAttractorHearsOfEveryParticleThatReachesIt) {
    system->Play();
    Frames(7);  // 0.12 s: three of the four are out
    EXPECT_EQ(system->Simulation().LiveCount(), 3);
    EXPECT_EQ(DrawnParticleVertices(), 12u);
    EXPECT_EQ(arrived, 0);
    Frames(60);
    EXPECT_EQ(arrived, 4);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(DrawnParticleVertices(), 0u);

    // Particles fly to where the attractor stands, in the emitter's own space.
    system->Play();
    Frames(30);
    attractor->GetComponent<RectNode>()->SetAnchoredPosition({-150, 0});
    Frames(1);
    ASSERT_TRUE(system->Simulation().Attraction());
    EXPECT_EQ(system->Simulation().Attraction()->target, (Vector2{-50, 200}));
    Frames(60);
    EXPECT_EQ(arrived, 8);
}

TEST_F(UiParticleTest, WithoutAnAttractorParticlesLiveTheirLifeAndGo) {
    system->SetAttractor(nullptr);
    system->Play();
    Frames(90);  // a second of life each, the last one born at 0.15 s
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(system->IsPlaying());

    // A disabled attractor pulls nothing either.
    system->SetAttractor(attractor);
    attractor->SetEnabled(false);
    system->Play();
    Frames(90);
    EXPECT_EQ(arrived, 0);
}

}  // namespace
