// Camera projection: world to screen and back, the visible height of a field of view, the main camera.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/platform/null_platform_backend.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::render;

// Checks a camera's mapping between world, screen and viewport on a fixed screen, and how the main
// camera is chosen. The fixture swaps in a platform backend with a set screen size, and the aspect
// and pixel rectangle asserted below follow from it. Cameras are built by one helper from a
// position, a lens and a turn, and screen points carry the depth along the view in z. Table cases
// destroy their camera and run a frame before the next one is made.
class CameraTest : public testsupport::EngineTest {
protected:
    CameraTest() { SetScreen({450, 800}); }
    void SetScreen(Vector2Int size) {
        engine->Service<platform::InputSystem>().SetBackend(
            std::make_unique<platform::NullPlatformBackend>(size));
    }
    // fovOrSize is the field of view in degrees for a perspective camera, but half the visible
    // height in world units for an orthographic one.
    Camera* MakeCamera(Vector3 at, bool ortho, float fovOrSize, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("cam");
        go->GetTransform().SetPosition(at);
        go->GetTransform().SetEulerAngles(euler);
        auto* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        if (ortho)
            c->SetOrthographicSize(fovOrSize);
        else
            c->SetFieldOfView(fovOrSize);
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, WorldToScreenAndBackOntoThePlane) {
    struct Case {
        const char* name;
        Vector3 position;
        bool ortho;
        float fovOrSize;
        Vector3 euler;
    };
    const Case cases[] = {
        {"perspective", {2, 3, -10}, false, 60, {}},
        {"wide perspective", {-5, 0.5f, -4}, false, 100, {}},
        {"orthographic", {2, 3, -10}, true, 5, {}},
        {"tilted perspective", {0, -6, -8}, false, 45, {-30, 0, 0}},
        {"rolled orthographic", {1, 1, -3}, true, 3, {0, 0, 20}},
    };
    // Points have z = 0 because ScreenToPlanePoint maps a pixel back onto that plane; a point off
    // it would not come back as itself.
    const Vector3 points[] = {{0, 0, 0}, {2, 3, 0}, {-1.5f, 4.25f, 0}, {6, -2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.position, c.ortho, c.fovOrSize, c.euler);
        for (Vector3 p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            Vector3 back;
            ASSERT_TRUE(cam->ScreenToPlanePoint(s.XY(), back));
            ExpectNear(back, p, 1e-3f);
            // No plane is needed here, since s.z keeps the depth from the projection.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        }
        Object::Destroy(cam->GetGameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, TheViewAxisHitsTheScreenCentreAndScreenYGoesUp) {
    Camera* cam = MakeCamera({2, 3, -10}, false, 60);
    ExpectNear(cam->WorldToScreenPoint({2, 3, 0}), {225, 400, 10}, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({2, 4, 0}).y, 400.0f);
    EXPECT_GT(cam->WorldToScreenPoint({3, 3, 0}).x, 225.0f);
}

TEST_F(CameraTest, FieldOfViewGivesTheVisibleHeight) {
    struct Case {
        float fov, depth;
    };
    const Case cases[] = {{60, 10}, {30, 10}, {90, 4}, {120, 25}, {10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("fov {} depth {}", c.fov, c.depth));
        Camera* cam = MakeCamera({0, 0, -c.depth}, false, c.fov);
        // Depth 10 at 60 degrees gives 2 * 10 * tan(30 degrees) = 11.547. Half the angle is used
        // because the view axis splits the view evenly.
        float expected = 2 * c.depth * std::tan(c.fov * 0.5f * Mathf::Deg2Rad);
        EXPECT_NEAR(cam->VisibleHeightAt(c.depth), expected, expected * 1e-5f);
        Vector3 bottom, top;
        ASSERT_TRUE(cam->ScreenToPlanePoint({225, 0}, bottom));
        ASSERT_TRUE(cam->ScreenToPlanePoint({225, 800}, top));
        EXPECT_NEAR(top.y - bottom.y, expected, expected * 1e-4f);
        Object::Destroy(cam->GetGameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, OrthographicViewMatchesSizeAndAspect) {
    // Size 5 on a screen of aspect 0.5 shows 5 × 10 world units around the camera.
    SetScreen({400, 800});
    Camera* cam = MakeCamera({3, 4, -10}, true, 5);
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
    // Half height 5 and half width 2.5 around (3, 4) put the lower left corner at (0.5, -1), and
    // depth 10 from z = -10 lands on z = 0.
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {0.5f, -1, 0}, 1e-4f);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {5.5f, 9, 0}, 1e-4f);
    // An orthographic view is 2 * 5 units high at whatever depth is asked for.
    EXPECT_FLOAT_EQ(cam->VisibleHeightAt(123), 10.0f);
}

TEST_F(CameraTest, ViewportRectLimitsTheCamera) {
    Camera* cam = MakeCamera({0, 0, -10}, true, 5);
    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    // The rectangle is in fractions of the screen: the right half starts at 0.5 * 450 = 225, and
    // its centre is 225 + 112.5 = 337.5.
    EXPECT_EQ(cam->PixelRect(), Rect(225, 0, 225, 800));
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {337.5f, 400, 10}, 1e-3f);
}

TEST_F(CameraTest, ThePlaneBehindOrAlongTheViewIsNotHit) {
    Camera* away = MakeCamera({0, 0, -10}, false, 60, {0, 180, 0});  // looking along -z, away from the plane
    Vector3 p;
    // The plane lies at a negative distance along this ray, so a hit would be behind the camera.
    EXPECT_FALSE(away->ScreenToPlanePoint({225, 400}, p));
    Camera* edge = MakeCamera({0, 0, -10}, true, 5, {0, 90, 0});  // looking along +x, parallel to the plane
    EXPECT_FALSE(edge->ScreenToPlanePoint({225, 400}, p));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({}, false, 60);
    Camera* tagged = MakeCamera({}, false, 60);
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    tagged->SetEnabled(true);
    tagged->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // tagged is still inactive, so with first gone no camera is left to choose.
    Object::Destroy(first->GetGameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
