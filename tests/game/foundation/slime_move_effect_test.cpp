// The slime trail: sampling the surfaces below a moving character and one trail per probe direction.
#include "game/foundation/slime_move_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "game/foundation/slime_trail_mesh.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// Checks how a moving hero's contact with floor and wall becomes trail meshes. The fixture builds
// both surfaces and gives the effect one template per probe direction. A test calls Start, moves
// the hero with Step while the effect samples the surface below it, and then calls OnMoveFinished,
// which makes a trail for a direction that has a template and at least two different points.
// Samples can be read from Positions and trails from ParticleInstances, in matching order when no
// direction is skipped.
TemplatePtr TrailTemplate(std::string name) {
    auto t = std::make_shared<assets::ObjectTemplate>();
    t->address = "LevelObjects/Fx/" + name + ".tpl";
    t->build = [name](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<SlimeTrailMesh>();
        return go;
    };
    return t;
}

class SlimeMoveEffectTest : public testsupport::EngineTest {
protected:
    SlimeMoveEffectTest() {
        // A floor whose top is y = 0 and a wall whose left face is x = 6.
        GameObject::Create("floor")->AddComponent<physics::BoxCollider>(
            physics::BoxColliderDef{.center = {5, -0.5f, 0}, .size = {20, 1, 1}});
        GameObject::Create("wall")->AddComponent<physics::BoxCollider>(
            physics::BoxColliderDef{.center = {6.5f, 5, 0}, .size = {1, 10, 1}});
        hero = GameObject::Create("hero");
        hero->GetTransform().SetPosition({1, 0.5f, 0});
        effect = hero->AddComponent<SlimeMoveEffect>();
        effect->SetLine(*hero->AddComponent<render::LineRenderer>());
        // Keys are probe directions, the opposite of the hero's up: {0, -1} finds the floor, {1,
        // 0} the wall.
        effect->SetTemplates({{{0, -1}, TrailTemplate("FloorSlime")}, {{1, 0}, TrailTemplate("WallSlime")}});
    }

    void Start() {
        // The up direction is passed as a getter that reads the fixture's field, so a test can
        // turn the hero in the middle of a move by assigning up.
        effect->OnMoveStarted([this] { return up; }, {1, 0});
    }
    // One physics step per frame; the hero moves by delta after each.
    void Step(int steps, Vector3 delta) {
        for (int i = 0; i < steps; ++i) {
            // The frame comes before the shift, so a sample is taken where the hero stood. Four
            // steps of 0.5 from x = 1 sample 1, 1.5, 2 and 2.5, and leave the hero at 3.
            Frames(1, 0.02f);
            hero->GetTransform().Translate(delta);
        }
    }
    SlimeTrailMesh* Trail(size_t i) const {
        // at() throws on a bad index, and the cast gives null if the emitter is of another type.
        return dynamic_cast<SlimeTrailMesh*>(effect->ParticleInstances().at(i).Get());
    }

    GameObject* hero = nullptr;
    SlimeMoveEffect* effect = nullptr;
    Vector2 up{0, 1};
};

TEST_F(SlimeMoveEffectTest, AMoveAlongTheFloorLeavesOneTrailOfItsSamples) {
    Start();
    Step(4, {0.5f, 0, 0});
    effect->OnMoveFinished();
    ASSERT_EQ(effect->ParticleInstances().size(), 1u);
    SlimeTrailMesh* trail = Trail(0);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetGameObject().Name(), "Particle 0");
    // With no parent and a position of zero, the trail stays behind when the hero moves on.
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr);
    EXPECT_EQ(trail->GetTransform().Position(), Vector3::Zero());
    EXPECT_TRUE(trail->IsPlaying());
    // Four samples, each pulled 0.1 back from the floor toward the hero.
    ASSERT_EQ(effect->Positions().size(), 1u);
    // A reference, not a copy, so the last check of this test sees any point added after the move
    // ended.
    const auto& points = effect->Positions()[0].second;
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vector3(1, 0.1f, 0));
    EXPECT_EQ(points[3], Vector3(2.5f, 0.1f, 0));
    ASSERT_NE(trail->ShapeMesh(), nullptr);
    // Two vertices for each of the four samples.
    EXPECT_EQ(trail->ShapeMesh()->vertices.size(), 8u);
    EXPECT_EQ(trail->RateOverTime(), 8.0f);

    Step(3, {0.5f, 0, 0});
    EXPECT_EQ(points.size(), 4u) << "sampling stops with the move";
}

TEST_F(SlimeMoveEffectTest, OneSampleADirectionOrAStandstillMakesNoTrail) {
    Start();
    // One step gives a single point, and a strip needs two.
    Step(1, {0.5f, 0, 0});
    effect->OnMoveFinished();
    EXPECT_TRUE(effect->ParticleInstances().empty());

    Start();
    Step(5, {0, 0, 0});  // the same point every step is one point
    effect->OnMoveFinished();
    EXPECT_TRUE(effect->ParticleInstances().empty());
}

TEST_F(SlimeMoveEffectTest, TurningAgainstAWallGivesASeparateTrailWithItsOwnTemplate) {
    // Starts near the wall: the floor samples are x = 5, 5.25 and 5.5, and the hero stands at 5.75
    // when it turns.
    hero->GetTransform().SetPosition({5, 0.5f, 0});
    Start();
    Step(3, {0.25f, 0, 0});  // along the floor up to the wall
    up = {-1, 0};            // turned: its down is now the wall on its right
    Step(3, {0, 1, 0});
    effect->OnMoveFinished();
    ASSERT_EQ(effect->ParticleInstances().size(), 2u);
    EXPECT_EQ(Trail(0)->GetGameObject().Name(), "Particle 0");
    EXPECT_EQ(Trail(1)->GetGameObject().Name(), "Particle 1");
    EXPECT_EQ(effect->Positions()[1].first, Vector2(1, 0));
    // The wall's face is at x = 6, and the sample is pulled 0.1 back toward the hero.
    EXPECT_EQ(effect->Positions()[1].second.front().x, 5.9f);
    EXPECT_NE(GameObject::Find("Particle 0"), nullptr);
}

TEST_F(SlimeMoveEffectTest, ADirectionWithoutATemplateIsSkipped) {
    // The move below touches just the floor, whose direction has no template now.
    effect->SetTemplates({{{1, 0}, TrailTemplate("WallSlime")}});
    Start();
    Step(3, {0.5f, 0, 0});
    effect->OnMoveFinished();
    EXPECT_TRUE(effect->ParticleInstances().empty());
    EXPECT_FALSE(Log().Contains(LogType::Warning, "")) << "skipped silently";
}

TEST_F(SlimeMoveEffectTest, DestroyingTheEffectRemovesEveryTrailItMade) {
    // The second move adds its trail to the first one's, so the effect owns two when it is
    // destroyed.
    for (int move = 0; move < 2; ++move) {
        Start();
        Step(2, {0.5f, 0, 0});
        effect->OnMoveFinished();
    }
    ASSERT_EQ(effect->ParticleInstances().size(), 2u);
    // Taken before the effect goes, since its list cannot be asked afterwards. A Ref can still
    // tell whether its object is alive.
    Ref<IMeshEmitter> first = effect->ParticleInstances()[0], second = effect->ParticleInstances()[1];
    Object::Destroy(*effect);
    Frames(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(second.IsAlive());
}

}  // namespace
