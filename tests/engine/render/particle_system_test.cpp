// World particles: emission from a point or along a mesh's outline, ageing on game time, colour over life,
// the pool's limit, and one quad per live particle in the world pass.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::render;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    ParticleSystemTest() {
        auto b = std::make_unique<NullRenderBackend>();
        backend = b.get();
        RenderSystem::Current().SetBackend(std::move(b));
        GameObject* cam = GameObject::Create("cam");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        GameObject* go = GameObject::Create("fx");
        go->GetTransform().SetPosition({1, 1, 0});
        system = go->AddComponent<ParticleSystem>();
    }
    // A still burst: particles stay where they are born.
    static anim::ParticleEmitterDef Still(int count) {
        anim::ParticleEmitterDef def;
        def.burstCount = count;
        def.speedMin = def.speedMax = 0;
        def.sizeMin = def.sizeMax = 0.2f;
        return def;
    }

    NullRenderBackend* backend;
    ParticleSystem* system;
};

TEST_F(ParticleSystemTest, ParticlesStartOnTheMeshOutlineOrAtThePoint) {
    system->SetDef(Still(40));
    system->Play();
    for (const anim::Particle& p : system->Simulation().Particles()) EXPECT_EQ(p.position, (Vector2{0, 0}));

    // A 2 x 2 square: on its four sides, never on the diagonal between its triangles.
    system->Stop(true);
    system->SetShapeMesh(Mesh::Quad(2, 2));
    system->Play();
    ASSERT_EQ(system->Simulation().LiveCount(), 40);
    int sides[4] = {};
    for (const anim::Particle& p : system->Simulation().Particles()) {
        const bool onX = std::fabs(std::fabs(p.position.x) - 1) < 1e-5f;
        const bool onY = std::fabs(std::fabs(p.position.y) - 1) < 1e-5f;
        EXPECT_TRUE(onX || onY) << p.position.x << ", " << p.position.y;
        EXPECT_LE(std::fabs(p.position.x), 1 + 1e-5f);
        EXPECT_LE(std::fabs(p.position.y), 1 + 1e-5f);
        if (onX) ++sides[p.position.x > 0 ? 0 : 1];
        if (onY) ++sides[p.position.y > 0 ? 2 : 3];
    }
    for (int n : sides) EXPECT_GT(n, 0) << "every side sheds particles";

    // A baked line: along its sides and ends, within half its width of the line (a little more at the bend).
    GameObject* lineGo = GameObject::Create("line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    line->SetWidth(0.2f);
    line->SetPoints({{0, 0, 0}, {3, 0, 0}, {3, 2, 0}});
    system->Stop(true);
    system->SetShapeMesh(BakeLineMesh(*line));
    system->Play();
    auto distanceToSegment = [](Vector2 p, Vector2 a, Vector2 b) {
        const Vector2 ab = b - a;
        const float t =
            std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        const Vector2 d = p - (a + ab * t);
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    for (const anim::Particle& p : system->Simulation().Particles()) {
        const float d = std::min(distanceToSegment(p.position, {0, 0}, {3, 0}),
                                 distanceToSegment(p.position, {3, 0}, {3, 2}));
        EXPECT_LE(d, 0.15f) << p.position.x << ", " << p.position.y;
    }
}

TEST_F(ParticleSystemTest, ParticlesAgeOnGameTimeFadeByTheirColourKeysAndGo) {
    anim::ParticleEmitterDef def = Still(5);
    def.lifetimeMin = def.lifetimeMax = 1;
    def.colorOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    system->SetDef(def);
    system->Play();
    Frames(25, 0.02f);  // half their life
    ASSERT_EQ(system->Simulation().LiveCount(), 5);
    const Color c = system->Simulation().Particles()[0].color;
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_TRUE(system->IsPlaying());
    Frames(30, 0.02f);
    EXPECT_EQ(system->Simulation().LiveCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ThePoolCapsTheLiveParticlesAndEachIsOneQuadInTheWorldPass) {
    anim::ParticleEmitterDef def = Still(10);
    def.maxParticles = 6;
    system->SetDef(def);
    system->Play();
    system->Emit(3);
    EXPECT_EQ(system->Simulation().LiveCount(), 6);
    Frames(1);
    EXPECT_EQ(backend->LastFrame().TriangleCount(), 12u);
    // Off screen: the object far to the side draws nothing.
    system->GetTransform().SetPosition({100, 0, 0});
    Frames(1);
    EXPECT_EQ(backend->LastFrame().TriangleCount(), 0u);
}

}  // namespace
