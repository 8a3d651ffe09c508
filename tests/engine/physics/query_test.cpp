// Ray casts, sphere casts and overlaps against hand-built scenes of boxes and circles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::physics;

namespace {

class QueryTest : public testsupport::EngineTest {
protected:
    // Without a def this is a solid box with sides of 1, so its faces lie 0.5 from the position.
    // The distances below are worked out from that.
    GameObject* Box(const std::string& name, Vector3 pos, BoxColliderDef def = {}, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>(def);
        return go;
    }
    GameObject* Circle(const std::string& name, Vector3 pos, float radius, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<SphereCollider>(SphereColliderDef{.radius = radius, .isTrigger = trigger});
        return go;
    }
    // Follows the collider in the hit, so it may be called only after a query that found
    // something.
    static std::string HitName(const RaycastHit& hit) { return hit.collider->GetGameObject().Name(); }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->GetGameObject().Name());
        return out;
    }
};

// Four boxes stand around (2.5, 2.5) with their near faces 1.5 away: the left one, for instance,
// spans 0 to 1 in x. The box farRight stands behind right, so returning it would mean that the
// nearest hit was not chosen.
TEST_F(QueryTest, RaycastFindsClosestSurfaceWithDistancePointAndNormal) {
    Box("left", {0.5f, 2.5f});
    Box("right", {4.5f, 2.5f});
    Box("top", {2.5f, 4.5f});
    Box("bottom", {2.5f, 0.5f});
    Box("farRight", {6.5f, 2.5f});
    Circle("ball", {2.5f, -3.5f}, 0.5f);
    struct Case {
        const char* label;
        Vector3 origin, direction;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
        Vector3 point, normal;
    };
    // The reach is in world units whatever the length of the direction: (0, -7) with a reach of
    // 1.5 still finds the face at exactly 1.5, while 1.4 falls short. A direction along z alone
    // counts as zero, because z is dropped. The ball's top is at -3, which is 1.5 below the ray's
    // start.
    const Case cases[] = {
        {"left", {2.5f, 2.5f}, {-1, 0}, 5, "left", 1.5f, {1, 2.5f}, {1, 0}},
        {"right stops at the nearer box", {2.5f, 2.5f}, {1, 0}, 10, "right", 1.5f, {4, 2.5f}, {-1, 0}},
        {"up", {2.5f, 2.5f}, {0, 1}, 5, "top", 1.5f, {2.5f, 4}, {0, -1}},
        {"down", {2.5f, 2.5f}, {0, -1}, 5, "bottom", 1.5f, {2.5f, 1}, {0, 1}},
        {"too short", {2.5f, 2.5f}, {1, 0}, 1.4f, nullptr, 0, {}, {}},
        {"unnormalised direction", {2.5f, 2.5f}, {0, -7}, 1.5f, "bottom", 1.5f, {2.5f, 1}, {0, 1}},
        {"zero direction", {2.5f, 2.5f}, {0, 0, 1}, 5, nullptr, 0, {}, {}},
        {"circle", {2.5f, -1.5f}, {0, -1}, 5, "ball", 1.5f, {2.5f, -3}, {0, 1}},
        {"endless ray", {2.5f, 2.5f}, {1, 0}, Physics::Infinity, "right", 1.5f, {4, 2.5f}, {-1, 0}},
        {"z is ignored", {2.5f, 2.5f, 9}, {-1, 0, 3}, 5, "left", 1.5f, {1, 2.5f}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        ASSERT_EQ(found, c.expected != nullptr);
        // When nothing was found there is no collider to read, so the remaining checks are
        // skipped.
        if (!found) continue;
        EXPECT_EQ(HitName(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_EQ(hit.point, c.point);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

// The ray starts in the middle of self, which spans 0 to 1, and leaves it at x = 1, where
// neighbour begins, so the hit is 0.5 away. Towards the left it crosses only self's own face,
// which must not count; the circle follows the same rule.
TEST_F(QueryTest, RayStartingInsideAColliderDoesNotReportIt) {
    Box("self", {0.5f, 0.5f});
    Box("neighbour", {1.5f, 0.5f});
    Circle("ball", {0.5f, 3.5f}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 1));
    EXPECT_EQ(HitName(hit), "neighbour");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-6f);
    EXPECT_FALSE(Physics::Raycast({0.5f, 0.5f}, {-1, 0}, 5));
    EXPECT_FALSE(Physics::Raycast({0.5f, 3.5f}, {0, 1}, 5));
}

TEST_F(QueryTest, TriggersAreIncludedOrIgnored) {
    Box("sensor", {1.5f, 0.5f}, {.size = {0.9f, 0.9f, 0.9f}, .isTrigger = true});
    Box("wall", {3.5f, 0.5f});
    // Names the first thing a ray to the right meets. The trigger stands in front of the wall, so
    // the answer tells whether triggers were included.
    auto first = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 10, Physics::DefaultRaycastLayers, q)
                   ? hit.collider->GetGameObject().Name()
                   : std::string("none");
    };
    EXPECT_TRUE(Physics::QueriesHitTriggers());
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "sensor");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "wall");
    Physics::SetQueriesHitTriggers(false);
    // Only UseGlobal follows the switch; Ignore and Collide override it. The overlap without an
    // explicit argument comes back empty as well, so its default is UseGlobal.
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "sensor");
    EXPECT_EQ(Names(Physics::OverlapSphere({1.5f, 0.5f}, 0.3f)), std::vector<std::string>{});
    EXPECT_EQ(Names(Physics::OverlapSphere({1.5f, 0.5f}, 0.3f, Physics::AllLayers,
                                           QueryTriggerInteraction::Collide)),
              std::vector<std::string>{"sensor"});
}

TEST_F(QueryTest, LayerMasksSelectColliders) {
    LayerMask::SetLayerName(8, "Walls");
    Box("wall", {2.5f, 0.5f}, {}, 8);
    // Stands nearer than the wall, so the ray reaches the wall only when the mask leaves this
    // layer out.
    Box("onIgnoreRaycast", {1.5f, 0.5f}, {}, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 5));
    EXPECT_EQ(HitName(hit), "wall") << "the default mask leaves out Ignore Raycast";
    EXPECT_TRUE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, 5, LayerMask::GetMask({"Walls"})));
    // Neither box is on the default layer, so this mask selects nothing.
    EXPECT_FALSE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, 5, LayerMask::GetMask({"Default"})));
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 5, Physics::AllLayers));
    EXPECT_EQ(HitName(hit), "onIgnoreRaycast");
    // The layer is read from the object when the query runs.
    hit.collider->GetGameObject().SetLayer(8);
    EXPECT_TRUE(Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 5, LayerMask::GetMask({"Walls"})));
    EXPECT_EQ(HitName(hit), "onIgnoreRaycast");
}

TEST_F(QueryTest, DisabledInactiveAndMovedCollidersFollowAtOnce) {
    auto* wall = Box("wall", {2.5f, 0.5f});
    auto* far = Box("far", {5.5f, 0.5f});
    RaycastHit hit;
    // Writes into the outer hit, whose distance is read at the end of the test. That value is
    // meaningful only after a call that found something.
    auto first = [&] {
        return Physics::Raycast({0.5f, 0.5f}, {1, 0}, hit, 10) ? HitName(hit) : std::string("none");
    };
    EXPECT_EQ(first(), "wall");
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(first(), "far");
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    wall->SetActive(false);
    EXPECT_EQ(first(), "far");
    wall->SetActive(true);
    EXPECT_EQ(first(), "wall");
    wall->GetTransform().SetPosition({2.5f, 5.5f});
    EXPECT_EQ(first(), "far");
    // The box is now 6 wide around 5.5, so its left face lies at 2.5, which is 2 from the ray's
    // start. The wall no longer blocks the way, as it was moved up.
    far->GetComponent<BoxCollider>()->SetSize({6, 1, 1});
    ASSERT_EQ(first(), "far");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-6f);
}

// Colliders sharing an object: whichever of them leaves, the others still follow the object's moves.
TEST_F(QueryTest, CollidersOnOneObjectFollowItWhicheverOfThemLeft) {
    // Each round switches off a different one of three boxes on the same object, so the first,
    // middle and last are each tried as the one that leaves.
    for (int leaving = 0; leaving < 3; ++leaving) {
        SCOPED_TRACE("leaving " + std::to_string(leaving));
        auto* go = GameObject::Create("shared");
        go->GetTransform().SetPosition({0.5f, 0.5f});
        std::vector<BoxCollider*> boxes;
        for (float x : {0.0f, 2.0f, 4.0f})
            boxes.push_back(go->AddComponent<BoxCollider>(BoxColliderDef{.center = {x, 0, 0}}));
        boxes[static_cast<size_t>(leaving)]->SetEnabled(false);
        go->GetTransform().SetPosition({0.5f, 10.5f});
        for (int i = 0; i < 3; ++i) {
            const Vector3 at{0.5f + 2.0f * static_cast<float>(i), 10.5f, 0};
            EXPECT_EQ(Physics::OverlapSphere(at, 0.1f).size(), i == leaving ? 0u : 1u) << "box " << i;
            // The spot ten below is where the box stood before the move. A collider that was not
            // carried along would still be found there.
            EXPECT_TRUE(Physics::OverlapSphere(at - Vector3(0, 10, 0), 0.1f).empty()) << "box " << i;
        }
        // This box was disabled while the object moved. Once enabled it has to take part in the
        // next move like the other two.
        boxes[static_cast<size_t>(leaving)]->SetEnabled(true);
        go->GetTransform().SetPosition({0.5f, 20.5f});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Physics::OverlapSphere({0.5f + 2.0f * static_cast<float>(i), 20.5f, 0}, 0.1f).size(),
                      1u)
                << "box " << i;
        // Removed for good before the next round, whose boxes start from the same place.
        Object::Destroy(go);
        Frames(1);
    }
}

// The circle starts inside the hero's own box, so the hero is not reported. The platform's top is
// at 2.0 and the circle's lowest point at 2.25, which gives a distance of 0.25. The sensor reaches
// up to 2.1 and would be met first, after 0.15, if triggers were not ignored.
TEST_F(QueryTest, SphereCastFindsThePlatformInTheNextCell) {
    auto* hero = GameObject::Create("hero");
    hero->GetTransform().SetPosition({2.5f, 2.5f});
    hero->AddComponent<Rigidbody>();
    hero->AddComponent<BoxCollider>(BoxColliderDef{.size = {0.8f, 0.8f, 0.8f}});
    auto* platform = Box("platform", {2.5f, 1.5f});
    platform->AddComponent<Rigidbody>();
    Box("sideWall", {3.5f, 1.5f});
    Box("sensorBelow", {2.5f, 1.5f}, {.size = {1.2f, 1.2f, 1.2f}, .isTrigger = true});
    Box("twoCellsAway", {0.5f, 2.5f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({2.5f, 2.5f}, 0.25f, {0, -1}, hit, 1, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(HitName(hit), "platform");
    EXPECT_EQ(hit.rigidbody, platform->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 0.25f, 1e-6f);
    EXPECT_EQ(hit.point, Vector3(2.5f, 2.0f));
    EXPECT_EQ(hit.normal, Vector3(0, 1));
    // One cell of reach: the wall two cells to the left is out of range; nothing to the right or above.
    EXPECT_FALSE(Physics::SphereCast({2.5f, 2.5f}, 0.25f, {-1, 0}, hit, 1));
    EXPECT_FALSE(Physics::SphereCast({2.5f, 2.5f}, 0.25f, {0, 1}, hit, 1));
    // A circle that starts overlapping a collider does not report it.
    EXPECT_FALSE(Physics::SphereCast({2.5f, 1.9f}, 0.25f, {0, -1}, hit, 1, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, SphereCastTouchesCornersAndCircles) {
    Box("corner", {2.5f, 0.5f});
    Circle("ball", {0.5f, 5.5f}, 0.5f);
    RaycastHit hit;
    // Passing the box's top-left corner (2, 1) 0.1 below the circle's reach.
    ASSERT_TRUE(Physics::SphereCast({0, 1.2f}, 0.25f, {1, 0}, hit, 5));
    EXPECT_EQ(HitName(hit), "corner");
    EXPECT_EQ(hit.point, Vector3(2, 1));
    EXPECT_NEAR(hit.distance, 2.0f - std::sqrt(0.25f * 0.25f - 0.2f * 0.2f), 1e-5f);
    // Now the circle's lowest point is at 1.01 and it passes just above the box.
    EXPECT_FALSE(Physics::SphereCast({0, 1.26f}, 0.25f, {1, 0}, hit, 5));
    ASSERT_TRUE(Physics::SphereCast({0.5f, 3.5f}, 0.25f, {0, 1}, hit, 5));
    EXPECT_EQ(HitName(hit), "ball");
    // The centres are 2 apart, less the radii 0.25 and 0.5.
    EXPECT_NEAR(hit.distance, 1.25f, 1e-5f);
    EXPECT_EQ(hit.point, Vector3(0.5f, 5));
}

TEST_F(QueryTest, RotationAndScaleShapeTheBox) {
    struct Case {
        const char* label;
        Vector3 size, euler, scale;
        float toTop, toLeft;  // ray distances from (5.5, 9.5) down and from (0.5, 5.5) right
    };
    // The box is centred at (5.5, 5.5). Lying flat, 3 by 1, its top is at 6 and its left side at
    // 4, so both rays travel 3.5. Turned a quarter, the top is at 7 and the left side at 5, which
    // gives 2.5 and 4.5. The unit box scaled by 3 in x and then turned gives the same; scaling
    // after the turn would not. A negative scale counts by its size.
    const Case cases[] = {
        {"plain", {3, 1, 1}, {0, 0, 0}, {1, 1, 1}, 3.5f, 3.5f},
        {"quarter turn swaps extents", {3, 1, 1}, {0, 0, 90}, {1, 1, 1}, 2.5f, 4.5f},
        {"minus a quarter turn", {3, 1, 1}, {0, 0, -90}, {1, 1, 1}, 2.5f, 4.5f},
        {"half turn keeps them", {3, 1, 1}, {0, 0, 180}, {1, 1, 1}, 3.5f, 3.5f},
        {"scale applies before the turn", {1, 1, 1}, {0, 0, 90}, {3, 1, 1}, 2.5f, 4.5f},
        {"negative scale", {1, 1, 1}, {0, 0, 0}, {-3, 1, 1}, 3.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* go = Box("box", {5.5f, 5.5f}, {.size = c.size});
        go->GetTransform().SetEulerAngles(c.euler);
        go->GetTransform().SetLocalScale(c.scale);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({5.5f, 9.5f}, {0, -1}, hit, 20));
        EXPECT_NEAR(hit.distance, c.toTop, 1e-5f);
        ASSERT_TRUE(Physics::Raycast({0.5f, 5.5f}, {1, 0}, hit, 20));
        EXPECT_NEAR(hit.distance, c.toLeft, 1e-5f);
        // Takes the box out of the queries, so the next case's box at the same place is measured
        // alone.
        go->SetActive(false);
    }
}

TEST_F(QueryTest, ChildColliderFollowsParentAndReportsItsBody) {
    auto* parent = GameObject::Create("enemy");
    parent->AddComponent<Rigidbody>();
    auto* child = GameObject::Create("frame", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 1});
    child->AddComponent<BoxCollider>(BoxColliderDef{.center = {0.5f, 0}});
    // Moved last, so the child has to follow. Parent (3.5, 2), plus the child's offset of 1 up and
    // the collider's 0.5 to the right, puts the box's centre at (4, 3). Its top is at 3.5, which
    // is 3 below the ray's start.
    parent->GetTransform().SetPosition({3.5f, 2.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4.0f, 6.5f}, {0, -1}, hit, 10));
    EXPECT_EQ(HitName(hit), "frame");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_EQ(hit.rigidbody, parent->GetComponent<Rigidbody>());
    parent->GetComponent<Rigidbody>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({4.0f, 6.5f}, {0, -1}, hit, 10));
    // The collider is still hit when its body is disabled; only the link to the body is gone.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, OverlapBoxReachesTheEightNeighboursOnly) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) Box(std::to_string(x) + "," + std::to_string(y), {x + 0.5f, y + 0.5f});
    // The second argument holds half extents: (1, 1, 1) around 2.5 spans 1.5 to 3.5 and so reaches
    // one cell to each side. The result is compared in order, and the names come out row by row,
    // as the boxes were created.
    auto found = Names(Physics::OverlapBox({2.5f, 2.5f}, {1, 1, 1}));
    EXPECT_EQ(found,
              (std::vector<std::string>{"1,1", "2,1", "3,1", "1,2", "2,2", "3,2", "1,3", "2,3", "3,3"}));
    // Touching is not overlapping.
    EXPECT_EQ(Names(Physics::OverlapBox({2.5f, 6.0f}, {0.5f, 0.5f, 0.5f})), std::vector<std::string>{});
    // The narrow box, 0.1 by 1 in half extents, is turned to lie flat. It covers x 1.5 to 3.5 and
    // y 2.4 to 2.6, so it meets three cells of one row.
    EXPECT_EQ(Names(Physics::OverlapBox({2.5f, 2.5f}, {0.1f, 1.0f, 1}, Quaternion::Euler(0, 0, 90))),
              (std::vector<std::string>{"1,2", "2,2", "3,2"}));
    // The centre is the corner shared by four boxes, so even a small circle overlaps each of them.
    EXPECT_EQ(Names(Physics::OverlapSphere({2.0f, 2.0f}, 0.2f)),
              (std::vector<std::string>{"1,1", "2,1", "1,2", "2,2"}));
}

// No reach is passed to these casts, so the default must be long enough. The far box begins at y =
// 1200, which is 199.5 from the ray's start, and the floor's top is at -49, which is 59 below 10.
TEST_F(QueryTest, CollidersFarFromTheLevelAndHugeOnesAreFound) {
    Box("far", {-700.5f, 1200.5f});
    Box("floor", {0, -50}, {.size = {1000, 2, 1}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-700.5f, 1000.5f}, {0, 1}, hit));
    EXPECT_EQ(HitName(hit), "far");
    EXPECT_NEAR(hit.distance, 199.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({300.5f, 10}, {0, -1}, hit));
    EXPECT_EQ(HitName(hit), "floor");
    EXPECT_NEAR(hit.distance, 59.0f, 1e-4f);
    // The floor spans x -500 to 500; this is a spot near its left end, far from its centre, so the
    // whole length has to be known to the overlap query.
    EXPECT_EQ(Names(Physics::OverlapSphere({-490, -50}, 1)), std::vector<std::string>{"floor"});
    // Rays through empty space, from out of the world, or with NaN, find nothing and end.
    EXPECT_FALSE(Physics::Raycast({5000, 5000}, {1, 1}));
    // Comparisons with NaN are false, so a loop that waits for a value to pass a limit might never
    // end. Both the origin and the reach are tried.
    EXPECT_FALSE(Physics::Raycast({NAN, 0}, {1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, NAN));
}

}  // namespace
