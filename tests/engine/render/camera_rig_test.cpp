// Virtual cameras: the highest enabled priority takes over with a timed blend; follow, look-at, noise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using namespace engine::render;

// Checks how a brain drives the real camera from virtual cameras that carry a priority, a pose and
// a field of view. On each frame the brain picks the active one, and a change of choice starts a
// blend at progress 0 from the view shown at that moment. Tests therefore spend one frame on the
// switch before they count blend time, and 60 frames stand for one second. Noise and the confiner
// alter what reaches the camera, while follow also moves the virtual camera's own transform.
class CameraRigTest : public testsupport::EngineTest {
protected:
    CameraRigTest() {
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    // Cameras are enabled in the order of these calls, which decides ties between equal
    // priorities.
    VirtualCamera* Virtual(const char* name, int priority, Vector3 at, float fov) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFieldOfView(fov);
        return v;
    }
    Camera* camera;
    CameraBrain* brain;
};

TEST_F(CameraRigTest, TheFirstCameraCutsInAndAHigherPriorityBlendsIn) {
    VirtualCamera* a = Virtual("a", 10, {0, 0, -10}, 60);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, -10));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);

    VirtualCamera* b = Virtual("b", 20, {8, 0, -10}, 40);
    Frames(1);  // the switch: the blend starts from a
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendProgress(), 0);

    Frames(60);  // half of the default 2-second blend
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-4f);  // ease-in-out is symmetric
    EXPECT_NEAR(camera->GetTransform().Position().x, 4, 1e-2f);
    EXPECT_NEAR(camera->FieldOfView(), 50, 1e-2f);

    Frames(30);  // three quarters: ease-in-out is ahead of linear here
    EXPECT_NEAR(brain->BlendProgress(), 0.75f, 1e-4f);
    // The value fits the curve 3t^2 - 2t^3: at t = 0.75 that is 1.6875 - 0.84375 = 0.84375.
    EXPECT_NEAR(brain->BlendWeight(), 0.84375f, 1e-3f);

    // With these, 121 frames have run since the switch, one more than the 120 of a 2-second blend,
    // so rounding in the summed time can't leave it just short of the end.
    Frames(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(8, 0, -10));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);

    b->SetEnabled(false);  // back to a, blending again
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraRigTest, PriorityTiesGoToTheLatestEnabledAndDisabledCamerasDoNotCount) {
    VirtualCamera* a = Virtual("a", 10, {}, 60);
    VirtualCamera* b = Virtual("b", 10, {}, 60);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Going off and on again makes a the latest enabled, so it wins the tie although b was created
    // later.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    VirtualCamera* high = Virtual("high", 50, {}, 60);
    high->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    Object::Destroy(a->GetGameObject());
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(CameraRigTest, BlendStylesAndTimeAreConfigurableAndRunOnRealTime) {
    struct Case {
        const char* name;
        CameraBlend blend;
        // Progress is elapsed time over blend time, so half a second gives 0.5 / 1 = 0.5 or 0.5 /
        // 4 = 0.125. A cut and a zero time count as finished, with progress 1.
        float expectedProgressAfterHalfSecond;
        bool blendingAfterHalfSecond;
    };
    const Case cases[] = {
        {"cut", {CameraBlend::Style::Cut, 2}, 1, false},
        {"zero time", {CameraBlend::Style::Linear, 0}, 1, false},
        {"linear 1 s", {CameraBlend::Style::Linear, 1}, 0.5f, true},
        {"ease 4 s", {CameraBlend::Style::EaseInOut, 4}, 0.125f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A cut makes a active in the one frame below, so no blend from the case before can leak
        // into this one.
        brain->SetDefaultBlend({CameraBlend::Style::Cut, 0});
        VirtualCamera* a = Virtual("a", 100, {}, 60);
        Frames(1);
        brain->SetDefaultBlend(c.blend);
        VirtualCamera* b = Virtual("b", 200, {10, 0, 0}, 60);
        Time::SetTimeScale(0);  // slow motion does not stretch camera moves
        // One frame makes the switch at progress 0, then 30 frames add half a second. If the blend
        // ran on scaled time, progress would stay at 0 here.
        Frames(1 + 30);
        Time::SetTimeScale(1);
        EXPECT_EQ(brain->IsBlending(), c.blendingAfterHalfSecond);
        EXPECT_NEAR(brain->BlendProgress(), c.expectedProgressAfterHalfSecond, 1e-4f);
        // A linear blend has a weight equal to its progress, so halfway from 0 to 10 is 5. The
        // eased case at progress 0.125 has moved only to about 0.43.
        if (c.blend.style == CameraBlend::Style::Linear && c.blendingAfterHalfSecond) {
            EXPECT_NEAR(camera->GetTransform().Position().x, 5, 1e-3f);
        }
        Object::Destroy(a->GetGameObject());
        Object::Destroy(b->GetGameObject());
        Frames(1);
    }
}

TEST_F(CameraRigTest, AnInterruptedBlendContinuesFromWhatIsOnScreen) {
    brain->SetDefaultBlend({CameraBlend::Style::Linear, 1});
    Virtual("a", 10, {0, 0, 0}, 60);
    Frames(1);
    VirtualCamera* b = Virtual("b", 20, {10, 0, 0}, 60);
    Frames(1 + 30);
    float halfway = camera->GetTransform().Position().x;
    EXPECT_NEAR(halfway, 5, 1e-3f);
    Object::Destroy(b->GetGameObject());  // mid-blend: back to a, starting where the view is
    // The destroyed object still counts during this frame, so the blend towards b moves on once
    // more, to about 5.17. The switch back to a comes in the next frame.
    Frames(1);
    float before = camera->GetTransform().Position().x;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject().Name(), "a");
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(camera->GetTransform().Position().x, before, 1e-4f);  // no jump
    Frames(30);
    EXPECT_NEAR(camera->GetTransform().Position().x, before * 0.5f, 1e-2f);
}

TEST_F(CameraRigTest, FollowAndLookAtTrackTheirTargetsUntilDestroyed) {
    GameObject* hero = GameObject::Create("hero");
    hero->GetTransform().SetPosition({3, 4, 0});
    VirtualCamera* v = Virtual("follow", 10, {}, 60);
    v->SetFollow(&hero->GetTransform());
    v->SetFollowOffset({0, 0, -12});
    Frames(1);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(3, 4, -12));
    hero->GetTransform().SetPosition({5, 1, 0});
    Frames(1);
    EXPECT_EQ(v->GetTransform().Position(), Vector3(5, 1, -12));
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(5, 1, -12));
    // Straight behind the target, looking at it leaves the camera unturned.
    v->SetLookAt(&hero->GetTransform());
    Frames(1);
    EXPECT_EQ(camera->GetTransform().Rotation(), Quaternion::Identity());
    // Follow has to be off first, or it would overwrite the position set on the next line.
    v->SetFollow(nullptr);
    v->GetTransform().SetPosition({5, -11, -12});
    Frames(1);
    // From (5, -11, -12) to (5, 1, 0) is (0, 12, 12), so the camera has to pitch up by 45 degrees.
    Vector3 toHero = (hero->GetTransform().Position() - camera->GetTransform().Position()).Normalized();
    EXPECT_EQ(camera->GetTransform().Forward(), toHero);
    Object::Destroy(hero);
    Frames(2);
    EXPECT_EQ(v->Follow(), nullptr);
    EXPECT_EQ(v->LookAt(), nullptr);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(5, -11, -12));
}

TEST_F(CameraRigTest, NoiseShakesWithinItsAmplitudeAndStopsAtZeroGain) {
    VirtualCamera* v = Virtual("v", 10, {0, 0, -10}, 60);
    auto* noise = v->GetGameObject().AddComponent<CameraNoise>();
    noise->SetAmplitude({0.2f, 0.3f, 0});
    Frames(5);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, -10));  // gain 0 by default
    noise->SetAmplitudeGain(2);
    float maxX = 0, maxY = 0;
    bool moved = false;
    // Two seconds of frames to sample the shake. The bounds are amplitude times gain, 0.2 * 2 =
    // 0.4 in x and 0.3 * 2 = 0.6 in y, and an amplitude of 0 keeps z still.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        Vector3 d = camera->GetTransform().Position() - Vector3(0, 0, -10);
        maxX = std::max(maxX, std::fabs(d.x));
        maxY = std::max(maxY, std::fabs(d.y));
        moved = moved || d.SqrMagnitude() > 1e-6f;
        EXPECT_FLOAT_EQ(d.z, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxX, 0.4f + 1e-5f);
    EXPECT_LE(maxY, 0.6f + 1e-5f);
    EXPECT_EQ(v->GetTransform().Position(), Vector3(0, 0, -10));  // the shake is not written back
    noise->SetAmplitudeGain(0);
    Frames(1);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, -10));
    // Same time, same offset: the shake replays exactly.
    noise->SetAmplitudeGain(1);
    EXPECT_EQ(noise->Offset(1.25), noise->Offset(1.25));
    EXPECT_EQ(CameraNoise::Noise1(3.0, 7), 0.0f);
    // A runaway frequency gain must not turn into an out-of-range lattice index.
    for (double x : {1e300, -1e300, std::nan(""), HUGE_VAL}) EXPECT_EQ(CameraNoise::Noise1(x, 7), 0.0f) << x;
    // So large a gain drives the noise input out of range, which yields an offset of 0, and the
    // camera sits at its rest position though the amplitude gain is 1.
    noise->SetFrequencyGain(std::numeric_limits<float>::max());
    Frames(1);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, -10));
}

// A follow camera at depth 14 with a 60 degree lens on the 450 x 800 screen sees 16.17 x 9.09 units.
TEST_F(CameraRigTest, AConfinerCentresOnBoundsNarrowerThanTheViewAndStopsAtTheEdgesOfWiderOnes) {
    GameObject* target = GameObject::Create("target");
    VirtualCamera* v = Virtual("follow", 10, {0, 0, -14}, 60);
    v->SetFollow(&target->GetTransform());
    v->SetLookAt(&target->GetTransform());
    v->SetFollowOffset({0, 0, -14});
    struct Case {
        const char* name;
        Rect bounds;
        Vector3 target;
        Vector2 expected;
    };
    // Half the view's height, 14 * tan(30 degrees) = 8.08, times the aspect 0.5625 gives 4.55. In
    // a level 20 wide the camera's centre can then move between 4.55 and 15.45. A level 9 wide is
    // narrower than the 9.09 view, so x rests at its middle, 4.5. The level height of 3 is below
    // 16.17 in each case, so y is 1.5.
    const float halfWidth = 14 * std::tan(30 * Mathf::Deg2Rad) * 450.0f / 800.0f;
    const Case cases[] = {
        {"narrow level: centred", {0, 0, 9, 3}, {1.5f, 1.5f, 0}, {4.5f, 1.5f}},
        {"wide level, target at its left: the view starts at the edge",
         {0, 0, 20, 3},
         {1.5f, 1.5f, 0},
         {halfWidth, 1.5f}},
        {"wide level, target inside: followed", {0, 0, 20, 3}, {10, 1.5f, 0}, {10, 1.5f}},
        {"wide level, target at its right", {0, 0, 20, 3}, {19.5f, 1.5f, 0}, {20 - halfWidth, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v->SetConfiner(c.bounds);
        target->GetTransform().SetPosition(c.target);
        Frames(1);
        EXPECT_NEAR(camera->GetTransform().Position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(camera->GetTransform().Position().y, c.expected.y, 1e-3f);
        // Still square to the plane: the look-at point moved with the camera.
        EXPECT_NEAR((camera->GetTransform().Rotation() * Vector3::Forward()).z, 1.0f, 1e-5f);
    }
    // Without a confiner the target at x = 1.5 is followed exactly, where the wide bounds had held
    // the view at 4.55.
    v->SetConfiner(std::nullopt);
    target->GetTransform().SetPosition({1.5f, 1.5f, 0});
    Frames(1);
    EXPECT_NEAR(camera->GetTransform().Position().x, 1.5f, 1e-4f);
}

}  // namespace
