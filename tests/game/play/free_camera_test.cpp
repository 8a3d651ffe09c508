// Looking around in the game scene: a pinch zooms within 60 to 160 degrees while the hero takes no
// direction, a two-finger drag pans only where allowed, the wheel stands in for the pinch, and letting go
// hands the view back to the follow camera.
#include <gtest/gtest.h>

#include "engine/platform/scripted_input.h"
#include "game/play/camera_controller.h"
#include "game/play/free_camera_mover.h"
#include "game_flow_fixture.h"
#include "tests/engine/platform/platform_fakes.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::play::FreeCameraMover;

class FreeCamera : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        auto platform = std::make_unique<testsupport::QueuedPlatform>();
        queue = platform->queue;
        engine->Service<engine::platform::InputSystem>().SetBackend(std::move(platform));
        StartGame(1);
        ASSERT_TRUE(WaitForLevel(1));
        Frames(2);
        mover = engine::FindObjectOfType<FreeCameraMover>();
        ASSERT_NE(mover, nullptr);
    }
    engine::render::VirtualCamera& Free() { return *mover->GetDef().virtualCamera.Get(); }
    engine::render::VirtualCamera& Reserved() { return *mover->GetDef().reservedCamera.Get(); }
    game::play::FlowDragScreenInput& Drag() { return *mover->GetDef().input.Get(); }
    // Two fingers moving from their starts to their ends over `steps` frames, from the next frame.
    void TwoFingers(Vector2 aFrom, Vector2 aTo, Vector2 bFrom, Vector2 bTo, int steps) {
        engine::platform::ScriptedInput script;
        const int frame = engine::Time::FrameCount() + 1;
        script.AddDrag(frame, aFrom, aTo, steps, 1);
        script.AddDrag(frame, bFrom, bTo, steps, 2);
        engine->Service<engine::platform::InputSystem>().SetScript(std::move(script));
    }
    void Wheel(int frame, float notches) {
        (*queue)[frame].push_back(engine::platform::PlatformEvent::Wheel({0, notches}, {225, 400}));
    }

    std::shared_ptr<std::map<int, std::vector<engine::platform::PlatformEvent>>> queue;
    FreeCameraMover* mover = nullptr;
};

TEST_F(FreeCamera, APinchZoomsOutWhileTheHeroTakesNoDirectionAndLettingGoHandsTheViewBack) {
    // From 300 pixels apart to 100: two and a half inches of pinch at 160 dpi, five degrees an inch.
    TwoFingers({100, 400}, {200, 400}, {400, 400}, {300, 400}, 10);
    Frames(6);
    EXPECT_TRUE(mover->IsActive());
    EXPECT_FALSE(Drag().Interactable());
    EXPECT_EQ(Drag().Direction(), Vector2(0, 0));
    EXPECT_TRUE(Free().Enabled());
    Frames(6);
    EXPECT_NEAR(Free().FieldOfView(), 60 + 200.0f / 160 * 5, 1e-3f);

    Frames(2);  // both fingers up
    EXPECT_FALSE(mover->IsActive());
    EXPECT_TRUE(Drag().Interactable());
    EXPECT_FALSE(Free().Enabled());
    EXPECT_TRUE(Reserved().Enabled());
    EXPECT_NEAR(Reserved().FieldOfView(), 60 + 200.0f / 160 * 5, 1e-3f);
    // Once the switch to the hand-back camera has blended, it goes and the follow camera blends back.
    ASSERT_TRUE(RunUntil([&] { return !Reserved().Enabled(); }, 240));
    EXPECT_TRUE(Controller()->Camera()->IsBlending());
    ASSERT_TRUE(RunUntil([&] { return !Controller()->Camera()->IsBlending(); }, 240));
    EXPECT_NEAR(Controller()->Camera()->FOV(), 60.0f, 1e-3f);
}

TEST_F(FreeCamera, ATwoFingerDragPansOnlyWhereAllowed) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "panning allowed" : "panning not allowed (the default)");
        FreeCameraMover::Def def = mover->GetDef();
        def.allowMoving = allow;
        mover->SetDef(def);
        const Vector3 before = Controller()->Camera()->Position();
        // Both fingers 160 pixels (an inch) to the right: the view goes five units to the left.
        TwoFingers({150, 400}, {310, 400}, {250, 400}, {410, 400}, 8);
        Frames(10);
        ASSERT_TRUE(mover->IsActive());
        EXPECT_NEAR(Free().GetTransform().Position().x, allow ? before.x - 5 : before.x, 1e-3f);
        EXPECT_NEAR(Free().FieldOfView(), 60, 1e-3f);  // the fingers kept their distance
        RunUntil([&] { return !mover->IsActive() && !Reserved().Enabled(); }, 300);
    }
}

TEST_F(FreeCamera, TheWheelZoomsAsAPinchDoesWithinTheLimitsAndLetsGoAfterItRests) {
    const int f = engine::Time::FrameCount() + 1;
    Wheel(f, -10);  // ten notches toward the user: fifty degrees out
    Frames(1);
    EXPECT_TRUE(mover->IsActive());
    EXPECT_NEAR(Free().FieldOfView(), 110, 1e-3f);
    Wheel(f + 1, -12);  // past 160
    Frames(1);
    EXPECT_NEAR(Free().FieldOfView(), 160, 1e-3f);
    Wheel(f + 2, 40);  // past 60 the other way
    Frames(1);
    EXPECT_NEAR(Free().FieldOfView(), 60, 1e-3f);
    Wheel(f + 3, -2);
    Frames(30);  // half a second of rest: still looking
    EXPECT_TRUE(mover->IsActive());
    EXPECT_NEAR(Free().FieldOfView(), 60, 1e-3f);  // sixteen notches in all: still at the limit
    Frames(10);
    EXPECT_FALSE(mover->IsActive());
    EXPECT_TRUE(Reserved().Enabled());
}

}  // namespace
