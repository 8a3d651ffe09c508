// The 2D thrower: its angle, the ballistic throw that lands on the target under gravity, the force throw,
// the arc it predicts and its argument errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/object_thrower_2d.h"
#include "support/engine_fixture.h"

using engine::Vector2;
using engine::Vector3;
using engine::anim::AnimationCurve;
using game::foundation::FloatMinMax;
using game::foundation::ObjectThrower2D;

namespace {

// Seconds per physics step. The force test multiplies by it to get the velocity gained in one
// step.
constexpr float kStep = 0.02f;

// A single key with flat tangents yields the same value for whatever input the thrower feeds in.
AnimationCurve Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

class ThrowerTest : public testsupport::EngineTest {
protected:
    // The definition is set after the component has been added, so whatever the thrower reads on
    // creation, such as gravity, is read before it.
    ObjectThrower2D* MakeThrower(ObjectThrower2D::Def def) {
        auto* go = engine::GameObject::Create("Thrower");
        auto* thrower = go->AddComponent<ObjectThrower2D>();
        thrower->SetDef(std::move(def));
        return thrower;
    }
    engine::physics::Rigidbody* Item(Vector2 at) {
        auto* go = engine::GameObject::Create("Item");
        go->GetTransform().SetPosition({at.x, at.y, 0});
        auto* body = go->AddComponent<engine::physics::Rigidbody>();
        // Gravity and forces don't move a kinematic body, so the item has to be dynamic.
        body->SetIsKinematic(false);
        return body;
    }
    // Where the thrown body's path crosses the target's column: the y between the two steps around it.
    float HeightAtColumn(engine::physics::Rigidbody& body, float column, int maxSteps = 500) {
        Vector2 before = body.Position().XY();
        // At the default step, 500 steps cover 10 seconds of flight.
        for (int i = 0; i < maxSteps; ++i) {
            Frames(1, kStep);
            const Vector2 now = body.Position().XY();
            // A product of zero or less means that the column lies between the two positions or on
            // one of them. The second test keeps a step without sideways movement from dividing by
            // zero. Going from (3.9, 0.1) to (4.1, -0.1) with the column at 4 gives 0.1 - 0.2 ×
            // 0.1 / 0.2 = 0.
            if ((before.x - column) * (now.x - column) <= 0 && now.x != before.x)
                return before.y + (now.y - before.y) * (column - before.x) / (now.x - before.x);
            before = now;
        }
        // Records the failure and carries on, because the fatal gtest macros can't be used in a
        // function that returns a value.
        ADD_FAILURE() << "the body never reached x = " << column;
        return 0;
    }
};

TEST_F(ThrowerTest, TheBallisticThrowLandsOnTheTargetUnderGravity) {
    struct Case {
        const char* name;
        Vector2 start, target;
        bool autoAngle;
        float angle;  // fixed angle, or what the y curve adds to the direction's
    };
    // In the automatic cases the angle is added to the slope towards the target: (6, 2) rises 18.4
    // degrees, plus 30 gives 48.4. For the throw to the left, (-5, -1) falls 11.3 degrees, which
    // leaves 18.7 on that side.
    const Case cases[] = {
        {"level, fixed 45 degrees", {0, 0}, {4, 0}, false, 45},
        {"higher, to the right", {1, 1}, {7, 3}, true, 30},
        {"lower, to the left", {0, 0}, {-5, -1}, true, 30},
        {"far below, steep", {0, 5}, {2, -3}, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectThrower2D::Def def;
        def.autoAngle = c.autoAngle;
        def.angle = c.angle;
        // With a fixed angle the curve is set to 0, so the angle comes from one source in each
        // case.
        def.angleCurveY = Constant(c.autoAngle ? c.angle : 0);
        def.torqueforce = FloatMinMax(0, 0);
        ObjectThrower2D* thrower = MakeThrower(std::move(def));
        EXPECT_FLOAT_EQ(thrower->G(), 9.81f);
        thrower->SetTargetPosition(c.target);
        engine::physics::Rigidbody* body = Item(c.start);
        thrower->Throw(body);
        // The throw sets the velocity at once; no frame runs in between. The first case needs a
        // speed of √(9.81 × 4), about 6.26.
        EXPECT_EQ(body->Velocity(), thrower->GetVelocity(c.start, c.target));
        EXPECT_GT(body->Velocity().Magnitude(), 0);
        // The path is sampled as straight pieces. Over one 0.02 s step the arc bulges about 0.0005
        // above its chord, well within the tolerance.
        EXPECT_NEAR(HeightAtColumn(*body, c.target.x), c.target.y, 0.01f);

        // The predicted arc runs from the start to the target.
        std::vector<Vector2> arc(11);
        // The size of the buffer sets how many points are computed: the first is the start and the
        // last the arrival.
        thrower->GetTrajectory(c.start, c.target, arc);
        EXPECT_EQ(arc.front(), c.start);
        EXPECT_NEAR(arc.back().x, c.target.x, 1e-4f);
        EXPECT_NEAR(arc.back().y, c.target.y, 1e-3f);
        // Each case builds its own pair, so the used one is removed instead of being simulated
        // along with the next.
        engine::Object::Destroy(&thrower->GetGameObject());
        engine::Object::Destroy(&body->GetGameObject());
    }
}

// Reaching 20 units at 45 degrees takes about 14 units of speed, which is cut to 3. Equal x and y
// show that the cut keeps the direction. Half a unit needs about 2.2 and stays below the limit.
TEST_F(ThrowerTest, AClampedThrowIsNoFasterThanTheLimit) {
    ObjectThrower2D::Def def;
    def.autoAngle = false;
    def.angle = 45;
    def.clampMagnitude = true;
    def.maxMagnitude = 3;
    ObjectThrower2D* thrower = MakeThrower(def);
    const Vector2 far = thrower->GetVelocity({0, 0}, {20, 0});
    EXPECT_NEAR(far.Magnitude(), 3, 1e-5f);
    EXPECT_NEAR(far.x, far.y, 1e-5f);
    const Vector2 near = thrower->GetVelocity({0, 0}, {0.5f, 0});
    EXPECT_LT(near.Magnitude(), 3);
}

TEST_F(ThrowerTest, NoFiniteSpeedGivesNoVelocity) {
    // Auto angle without curves aims straight at the target: no arc passes through it.
    ObjectThrower2D* thrower = MakeThrower({});
    // A level target at angle 0 would need infinite speed, since gravity pulls the body below the
    // line at once. The result is zero, not infinity or NaN.
    EXPECT_EQ(thrower->GetVelocity({0, 0}, {4, 0}), Vector2::Zero());
    std::vector<Vector2> arc(3);
    // With no velocity the prediction stays at the start for each point, and gravity isn't applied
    // either.
    thrower->GetTrajectory({1, 1}, {5, 1}, arc);
    for (const Vector2& p : arc) EXPECT_EQ(p, (Vector2{1, 1}));
}

TEST_F(ThrowerTest, TheAngleFollowsTheDirectionAndTheCurves) {
    struct Case {
        Vector2 direction;
        bool autoAngle;
        float curveY, curveX, maxMagnitude;
        float expected;
    };
    // The two curve values add to the slope: (-2, 0) has slope 0, plus 10 and 5 gives 15. A fixed
    // angle ignores both curves; the 30 in the first row is the definition's default, as this test
    // doesn't set it.
    const Case cases[] = {
        {{1, 1}, false, 5, 5, 3, 30},                                 // the fixed angle
        {{1, 1}, true, 0, 0, 3, 45},   {{-1, 1}, true, 0, 0, 3, 45},  // measured from the side it points to
        {{1, -1}, true, 0, 0, 3, -45}, {{0, 0}, true, 0, 0, 3, 0},   {{-2, 0}, true, 10, 5, 3, 15},
        {{0, -3}, true, 0, 0, 0, -90},  // no curve input beyond 0 when the limit is 0
    };
    for (const Case& c : cases) {
        ObjectThrower2D::Def def;
        def.autoAngle = c.autoAngle;
        def.angleCurveY = Constant(c.curveY);
        def.angleCurveX = Constant(c.curveX);
        def.maxMagnitude = c.maxMagnitude;
        ObjectThrower2D* thrower = MakeThrower(std::move(def));
        EXPECT_NEAR(thrower->GetAngle(c.direction), c.expected, 1e-3f)
            << "direction " << c.direction.ToString();
        // The angle field is of use just when the angle is fixed.
        EXPECT_EQ(thrower->ShowAngleField(), !c.autoAngle);
    }
    // The x curve reads |x| as a share of twice the limit, at most 1.
    ObjectThrower2D::Def def;
    def.angleCurveX = AnimationCurve::Linear(0, 0, 1, 10);
    def.maxMagnitude = 2;
    ObjectThrower2D* thrower = MakeThrower(std::move(def));
    // Both directions are level, so the result is the curve's value alone: 2 / (2 × 2) = 0.5 gives
    // 5, while 9 / 4 is capped at 1 and gives 10.
    EXPECT_NEAR(thrower->GetAngle({-2, 0}), 5, 1e-4f);
    EXPECT_NEAR(thrower->GetAngle({9, 0}), 10, 1e-4f);
}

TEST_F(ThrowerTest, TheForceThrowPushesAtTheAngleAndSpins) {
    ObjectThrower2D::Def def;
    def.useForce = true;
    def.autoAngle = false;
    def.angle = 30;
    def.force = 1000;
    // Equal ends leave one possible torque, which makes the spin predictable.
    def.torqueforce = FloatMinMax(7, 7);
    ObjectThrower2D* thrower = MakeThrower(std::move(def));
    thrower->SetTargetPosition({-3, 0});
    engine::physics::Rigidbody* body = Item({0, 0});
    // Stores the item for GetThrowForce and for the Throw overload without arguments.
    thrower->SetItemToThrow(body);
    const Vector2 force = thrower->GetThrowForce();
    // The target lies to the left, so the horizontal part is mirrored: about -866, with 1000 × sin
    // 30° = 500 upwards.
    EXPECT_NEAR(force.x, -1000 * std::cos(30 * engine::Mathf::Deg2Rad), 1e-2f);
    EXPECT_NEAR(force.y, 500, 1e-2f);
    thrower->Throw();
    // Unlike the ballistic throw, a force takes effect in the next physics step, so one frame must
    // run before the velocity is read.
    Frames(1, kStep);
    // Velocity gained is force × time for unit mass: about -17.32 across and (500 - 9.81) × 0.02 =
    // 9.80 up. The spin is 7 × 0.02 = 0.14 radians per second, read back as about 8 degrees.
    EXPECT_NEAR(body->Velocity().x, force.x * kStep, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, (force.y - 9.81f) * kStep, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity(), 7 * kStep * engine::Mathf::Rad2Deg, 1e-3f);

    // Straight at the target instead, and nothing for a target on the spot.
    thrower->UseDirectionOnly = true;
    // The offset (3, 4) has length 5, so force 10 splits into 6 and 8, and the fixed 30 degrees
    // play no part.
    const Vector2 straight = thrower->CalculateForceVector(10, {0, 0}, {3, 4});
    EXPECT_NEAR(straight.x, 6, 1e-5f);
    EXPECT_NEAR(straight.y, 8, 1e-5f);
    EXPECT_EQ(thrower->CalculateForceVector(10, {1, 1}, {1, 1}), Vector2::Zero());
}

TEST_F(ThrowerTest, TheTargetAndItsPositionGoTogether) {
    ObjectThrower2D* thrower = MakeThrower({});
    thrower->SetTargetPosition({2, 3});
    EXPECT_EQ(thrower->TargetPosition(), (Vector2{2, 3}));
    auto* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({5, 6, 7});
    thrower->SetTarget(&target->GetTransform());
    EXPECT_EQ(thrower->Target(), &target->GetTransform());
    // Taking a target also takes over its position, replacing (2, 3); z is dropped.
    EXPECT_EQ(thrower->TargetPosition(), (Vector2{5, 6}));
    thrower->SetTargetPosition({-1, -2});
    // Setting the position moves the attached target too and puts its z at 0, not back at 7.
    EXPECT_EQ(target->GetTransform().Position(), (Vector3{-1, -2, 0}));
    // A target that goes leaves the last point it was set to.
    engine::Object::Destroy(target);
    Frames(1);
    EXPECT_EQ(thrower->TargetPosition(), (Vector2{-1, -2}));

    try {
        // Null is refused here, so a target can't be cleared this way. The texts of both errors
        // are compared in full, so changing them breaks this test.
        thrower->SetTarget(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "try to set NULL");
    }
    try {
        thrower->Throw(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Item is NULL!");
    }
}

TEST_F(ThrowerTest, GravityIsReadWhenTheThrowerIsCreated) {
    engine::physics::Physics::SetGravity({3, -20});
    ObjectThrower2D* thrower = MakeThrower({});
    engine::physics::Physics::SetGravity({0, -1});
    // The value is the size of the vertical part alone; the length of (3, -20) would be about
    // 20.2. The later change to -1 doesn't reach a thrower that already exists.
    EXPECT_FLOAT_EQ(thrower->G(), 20);
}

}  // namespace
