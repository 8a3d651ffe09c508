// Dynamic bodies: gravity, velocity, forces and torques integrated on the physics step, and their paths swept
// like any mover's.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Seconds per physics step. Each frame is given exactly this much time, so n frames make n steps
// and 50 of them make one second.
constexpr float kStep = 0.02f;

class Entries final : public Component {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit " + other.GetGameObject().Name()); }
};

class DynamicBodyTest : public testsupport::EngineTest {
protected:
    // The position is set before the body exists, so the ball starts there without a move to
    // sweep. SetIsKinematic is called for both values, so no test leans on the default.
    Rigidbody* Ball(Vector3 at, bool dynamic = true) {
        auto* go = GameObject::Create("ball");
        go->GetTransform().SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.1f});
        body->SetIsKinematic(!dynamic);
        return body;
    }
    void Steps(int n) { Frames(n, kStep); }
};

// The expected values are the closed formula, not a stepwise sum. At step 50, t is 1, so x = 4, y
// = 2 + 4 - 4.905 = 1.095 and the vertical velocity is -5.81. Moving by the new velocity times the
// step would drift by half of g times step times t, about 0.118 at step 60, far beyond the
// tolerance. The integrator must therefore include the half g step squared term.
TEST_F(DynamicBodyTest, AThrownBodyFollowsTheBallisticPathExactlyAtEveryStep) {
    Rigidbody* body = Ball({1, 2, 0});
    body->SetVelocity({3, 4});
    const Vector2 g = Physics::Gravity();
    EXPECT_EQ(g.x, 0);
    EXPECT_FLOAT_EQ(g.y, -9.81f);
    for (int n = 1; n <= 60; ++n) {
        Steps(1);
        const float t = n * kStep;
        const Vector3 p = body->Position();
        ASSERT_NEAR(p.x, 1 + 3 * t, 1e-4f) << "step " << n;
        ASSERT_NEAR(p.y, 2 + 4 * t + 0.5f * g.y * t * t, 1e-4f) << "step " << n;
        ASSERT_NEAR(body->Velocity().y, 4 + g.y * t, 1e-4f) << "step " << n;
    }
}

// Gravity points right here, so a fall shows in x. After one second the ball with scale 1 has
// moved 0.5 * 2 * 1 = 1 and the one with scale 2 has moved 2. With scale 0 the position is
// compared exactly and no move may be pending, so a body at rest must not be moved at all.
TEST_F(DynamicBodyTest, GravityScaleAndTheWorldsGravityShapeTheFall) {
    Physics::SetGravity({2, 0});
    Rigidbody* sideways = Ball({0, 0, 0});
    Rigidbody* floating = Ball({0, 5, 0});
    floating->SetGravityScale(0);
    Rigidbody* doubled = Ball({0, 10, 0});
    doubled->SetGravityScale(2);
    Steps(50);  // one second
    EXPECT_NEAR(sideways->Position().x, 1, 1e-4f);
    EXPECT_NEAR(sideways->Position().y, 0, 1e-6f);
    EXPECT_EQ(floating->Position(), (Vector3{0, 5, 0}));
    EXPECT_FALSE(floating->HasPendingMove());
    EXPECT_NEAR(doubled->Position().x, 2, 1e-4f);
}

// A force acts over the next step only; an impulse changes the velocity at once. Torque likewise turns
// the object about the view axis.
TEST_F(DynamicBodyTest, ForcesAndTorquesActAsForceOrImpulse) {
    struct Case {
        ForceMode2D mode;
        float mass, inertia;
        float velocityBeforeStep, velocityAfterStep;  // x, from a force of 10 to the right
        float spinBeforeStep, spinAfterStep;          // degrees per second, from a torque of 2
    };
    const float deg = Mathf::Rad2Deg;
    // A force of 10 on mass 2 gives an acceleration of 5, so one step of 0.02 adds 0.1. A torque
    // of 2 on inertia 4 gives 0.5 radians per second squared, so one step adds 0.01 radians per
    // second, about 0.57 degrees. As impulses the same values skip the step length: the velocity
    // is 5 and the spin 0.5 radians per second at once, and the step leaves them unchanged.
    const Case cases[] = {
        {ForceMode2D::Force, 1, 1, 0, 10 * kStep, 0, 2 * kStep * deg},
        {ForceMode2D::Force, 2, 4, 0, 5 * kStep, 0, 0.5f * kStep * deg},
        {ForceMode2D::Impulse, 1, 1, 10, 10, 2 * deg, 2 * deg},
        {ForceMode2D::Impulse, 2, 4, 5, 5, 0.5f * deg, 0.5f * deg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == ForceMode2D::Force ? "force" : "impulse");
        Rigidbody* body = Ball({0, 0, 0});
        body->SetGravityScale(0);
        body->SetMass(c.mass);
        body->SetInertia(c.inertia);
        body->AddForce({10, 0}, c.mode);
        body->AddTorque(2, c.mode);
        EXPECT_FLOAT_EQ(body->Velocity().x, c.velocityBeforeStep);
        EXPECT_FLOAT_EQ(body->AngularVelocity(), c.spinBeforeStep);
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterStep, 1e-5f);
        EXPECT_NEAR(body->AngularVelocity(), c.spinAfterStep, 1e-3f);
        Steps(1);  // the force is spent: the velocity holds
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterStep, 1e-5f);
        EXPECT_NEAR(body->AngularVelocity(), c.spinAfterStep, 1e-3f);
        Object::Destroy(&body->GetGameObject());
    }
}

// 90 degrees per second for 50 steps is a quarter turn, which carries the object's right axis from
// +x to +y. A clockwise turn would end at -y.
TEST_F(DynamicBodyTest, ASpinTurnsTheObjectCounterClockwise) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetGravityScale(0);
    body->SetAngularVelocity(90);
    Steps(50);
    const Vector3 right = body->GetTransform().Right();
    EXPECT_NEAR(right.x, 0, 1e-4f);
    EXPECT_NEAR(right.y, 1, 1e-4f);
}

TEST_F(DynamicBodyTest, NonPositiveMassOrInertiaIsIgnored) {
    Rigidbody* body = Ball({0, 0, 0});
    // NaN is in the list because a comparison such as "value <= 0" is false for it, so a guard
    // written that way would let it through. The values checked afterwards are the untouched
    // defaults.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        body->SetMass(bad);
        body->SetInertia(bad);
    }
    EXPECT_EQ(body->Mass(), 1);
    EXPECT_EQ(body->Inertia(), 1);
}

TEST_F(DynamicBodyTest, AKinematicBodyIgnoresGravityAndForcesUntilItTurnsDynamic) {
    Rigidbody* body = Ball({0, 0, 0}, false);
    EXPECT_EQ(PhysicsWorld::Of(*engine).DynamicBodyCount(), 0);
    // Impulses change a dynamic body's velocity at once. A kinematic body has to drop them, so
    // velocity and spin still read zero after ten steps.
    body->AddForce({100, 0}, ForceMode2D::Impulse);
    body->AddTorque(100, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_EQ(body->Position(), Vector3::Zero());
    EXPECT_EQ(body->Velocity(), Vector2::Zero());
    EXPECT_EQ(body->AngularVelocity(), 0);

    body->SetIsKinematic(false);
    EXPECT_EQ(PhysicsWorld::Of(*engine).DynamicBodyCount(), 1);
    // Ten steps are 0.2 seconds, a fall of 0.5 * 9.81 * 0.04, about 0.196, which is safely past
    // the 0.1 that is checked.
    Steps(10);
    EXPECT_LT(body->Position().y, -0.1f);
    // A disabled body stays where it is.
    body->SetEnabled(false);
    // Disabling takes the body out of the dynamic count at once, without waiting for a step.
    EXPECT_EQ(PhysicsWorld::Of(*engine).DynamicBodyCount(), 0);
    const Vector3 at = body->Position();
    Steps(10);
    EXPECT_EQ(body->Position(), at);
}

TEST_F(DynamicBodyTest, AFastBodyThatPassesATriggerWithinOneStepStillEntersIt) {
    auto* gate = GameObject::Create("gate");
    gate->GetTransform().SetPosition({0, -3, 0});
    gate->AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 0.2f, 1}, .isTrigger = true});
    auto* entries = gate->AddComponent<Entries>();
    Rigidbody* body = Ball({0, 0, 0});
    body->SetGravityScale(0);
    // The ball goes from y = 0 to -8, while the gate fills only -3.1 to -2.9. Neither end of the
    // move touches the gate, so only a sweep of the path can find it.
    body->SetVelocity({0, -400});  // 8 units a step
    Steps(1);
    // Shows that the trigger did not stop the ball. The exit is not sent in the crossing step,
    // although the ball is already past the gate: enter comes first, exit at the next step.
    EXPECT_LT(body->Position().y, -5);
    EXPECT_EQ(entries->seen, (std::vector<std::string>{"enter ball"}));
    Steps(1);
    EXPECT_EQ(entries->seen, (std::vector<std::string>{"enter ball", "exit ball"}));
}

}  // namespace
