// The level map's layout and the camera components: path points by level, scroll positions, the endless
// background, the constant camera width, the camera-facing turn and the out-and-back mover.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/components/camera_components.h"
#include "game/components/map_layout.h"
#include "game/components/object_mover.h"
#include "game/components/small_behaviours.h"
#include "tests/game/support/game_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::components::ArrayPositionsGetter;

// Builds small scenes by hand, gives the map, camera and decoration components their definitions,
// and compares the resulting transforms, camera values and renderer settings with figures worked
// out from the inputs. Some components are called directly and answer at once, while others need
// Frames() to let their updates run, so the order of set-up, frames and checks matters. Path()
// serves the level path test, and the other tests create their own objects.
class MapComponents : public testsupport::GameTest {
protected:
    // Ten path points at local y 1 … 10 (x = k), a strip height of 10 and three points skipped at first.
    ArrayPositionsGetter* Path() {
        GameObject* go = GameObject::Create("Path");
        std::vector<engine::Ref<GameObject>> points;
        for (int k = 0; k < 10; ++k) {
            GameObject* p = GameObject::Create("Point", &go->GetTransform());
            p->GetTransform().SetLocalPosition({static_cast<float>(k), static_cast<float>(k + 1), 0});
            points.emplace_back(p);
        }
        auto* path = go->AddComponent<ArrayPositionsGetter>();
        path->SetPositions(std::move(points));
        path->SetStartOffset(3);
        path->SetHeight(10);
        return path;
    }
};

TEST_F(MapComponents, LevelsWalkThePathFromItsFourthPointAndWrapOneStripHigher) {
    ArrayPositionsGetter* path = Path();
    // Level i stands on point (i + 3) % 10 and is lifted by 10 for each full pass of the path.
    // Level 6 is the last point, at y 10; level 7 wraps to point 0 at 1 + 10, and level 17 reaches
    // it again at 1 + 20.
    const std::vector<Vector3> points = path->GetPositions(18);
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[static_cast<size_t>(i)],
                  (Vector3{static_cast<float>(i + 3), static_cast<float>(i + 4), -0.1f}));
    }
    EXPECT_EQ(points[7], (Vector3{0, 1 + 10, -0.1f}));
    EXPECT_EQ(points[17], (Vector3{0, 1 + 20, -0.1f}));
    // The scroll position: none for the first three levels, then the point's y, wrapping by the last y.
    for (int i : {0, 1, 2}) EXPECT_EQ(path->GetPositionByIndex(i), 0);
    // Level 3 stands on point 6, whose y is 7. The strip height and the last point's y are both 10
    // in Path(), so changing either one means working these figures out again.
    EXPECT_EQ(path->GetPositionByIndex(3), 7);
    EXPECT_EQ(path->GetPositionByIndex(7), 10 + 1);
    EXPECT_EQ(path->GetPositionByIndex(17), 20 + 1);
}

TEST_F(MapComponents, TheBackgroundTilesRepeatAtAnyScrollAndAGlideReachesItsEnd) {
    GameObject* go = GameObject::Create("Background");
    GameObject* a = GameObject::Create("A", &go->GetTransform());
    GameObject* b = GameObject::Create("B", &go->GetTransform());
    auto* scroll = go->AddComponent<game::components::BackgroundScroll>();
    scroll->SetDef(nullptr, a, b, 8, 0.5f);
    // Two and a half tiles of 8 leave a remainder of 4, so the first tile sits at -4 and the
    // second one tile higher, at 4.
    scroll->SetPosition(2.5f * 8);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().y, -0.5f * 8);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().y, 0.5f * 8);
    scroll->SetPosition(-3);  // above the start the sign is kept
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().y, 3);
    // Position() gives back the value that was set, not the remainder used to place the tiles.
    EXPECT_FLOAT_EQ(scroll->Position(), -3);

    scroll->MoveToPosition(12);
    // Five frames must leave the glide under way. A shorter glide or longer frames would break the
    // checks that it is still between -3 and 12.
    Frames(5);
    EXPECT_TRUE(scroll->IsMoving());
    EXPECT_GT(scroll->Position(), -3);
    EXPECT_LT(scroll->Position(), 12);
    Frames(40);
    EXPECT_FALSE(scroll->IsMoving());
    EXPECT_FLOAT_EQ(scroll->Position(), 12);
    // A glide's target is held at 0, whereas SetPosition(-3) above was taken as given.
    scroll->MoveToPosition(-5);  // never above the start
    Frames(40);
    EXPECT_FLOAT_EQ(scroll->Position(), 0);
}

TEST_F(MapComponents, TheCameraKeepsThePortraitWidthOnANarrowerScreen) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::render::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    // 400 × 800 of the 450 × 800 screen: an aspect of 0.5.
    camera->SetViewportRect({0, 0, 400.0f / 450.0f, 1});
    // The component is added after the camera and its viewport are set, because the size is
    // checked straight away with no frame in between. Keeping the width of the full 450 × 800
    // screen gives 10 * 0.5625 / 0.5 = 11.25.
    auto* width = go->AddComponent<game::components::CameraConstantWidth>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 11.25f);
    width->WidthOrHeight = 1;  // keeps the initial view
    // The result is 10 again because the calculation starts from the initial view, not from the
    // 11.25 left by the previous one.
    width->Recalculate();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);

    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    // Called again because the camera became a perspective one, with its 60 degrees, after the
    // component had been set up for the orthographic size.
    width->Init();
    width->WidthOrHeight = 0;
    width->Recalculate();
    // The expected angle comes from the component's own formula, so the comparison with 60 is the
    // independent check that a narrower view needs a taller angle. The usual tangent relation
    // gives about 66 degrees.
    EXPECT_NEAR(camera->FieldOfView(),
                game::components::CameraConstantWidth::CalcVerticalFov(width->HorizontalFov(), 0.5f), 1e-4f);
    EXPECT_GT(camera->FieldOfView(), 60);
}

TEST_F(MapComponents, AnObjectFacesTheCameraWithItsUpAxis) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::render::Camera>();
    cam->GetTransform().SetPosition({3, 4, 0});
    GameObject* go = GameObject::Create("Looker");
    go->AddComponent<game::components::LookToCamera>();
    Frames(1);
    // The object stays at the origin and the camera is 5 units away, so the direction to it is (3,
    // 4, 0) / 5 = (0.6, 0.8, 0).
    const Vector3 up = go->GetTransform().Up();
    EXPECT_NEAR(up.x, 0.6f, 1e-4f);
    EXPECT_NEAR(up.y, 0.8f, 1e-4f);
}

TEST_F(MapComponents, ASecondMoveWhileMovingStartsNothingAndItsCallbackIsTheOneCalledOnTheWayBack) {
    GameObject* go = GameObject::Create("Spike");
    auto* frame = go->AddComponent<engine::physics::BoxCollider>();
    auto* mover = go->AddComponent<game::components::ObjectMover>();
    mover->SetDef({.frame = frame, .distance = 2, .time = 0.5f, .holdTime = 0.25f});
    mover->Awake();  // takes the resting place given now
    std::vector<int> calls;
    mover->Move([&] { calls.push_back(1); });
    Frames(3);
    // This call comes while the object is still on its way out. It replaces the waiting callback
    // but does not restart the movement, so 1 never gets into the list.
    mover->Move([&] { calls.push_back(2); });
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_TRUE(frame->Enabled());
    Frames(40);  // out
    // By now 43 frames have run: more than the 0.5 s outward move, but not past the 0.25 s hold,
    // or y would no longer be 2. The callback has already been called at this point, before the
    // return begins.
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_NEAR(go->GetTransform().Position().y, 2, 1e-4f);
    Frames(60);  // held, then back
    EXPECT_FALSE(mover->IsMoving());
    // The collider is on while the mover is at work and off once it is back at rest.
    EXPECT_FALSE(frame->Enabled());
    EXPECT_NEAR(go->GetTransform().Position().y, 0, 1e-4f);
    // The return adds no second call.
    EXPECT_EQ(calls, std::vector<int>{2});
}

}  // namespace

namespace {

TEST_F(MapComponents, AnAnimatorParameterIsSetFromItsTextOnlyWhenTheTextReadsAsItsType) {
    using P = game::components::AnimatorParameterSetter::ParameterType;
    // A text has to be readable as a whole: "7.5" is not cut down to 7 for an integer, and "1x"
    // does not count as true. A refused text leaves the parameter at 0 or false.
    struct Case {
        P type;
        const char* value;
        bool set;
    };
    for (const Case& c : {Case{P::Float, "2.5", true}, Case{P::Float, "fast", false}, Case{P::Int, "7", true},
                          Case{P::Int, "7.5", false}, Case{P::Bool, "True", true}, Case{P::Bool, "1x", false},
                          Case{P::Trigger, "", true}}) {
        SCOPED_TRACE(c.value);
        GameObject* go = GameObject::Create("Animated");
        // The object is inactive while its components are added, so the setter has its definition
        // before activation makes it write the parameter.
        go->SetActive(false);
        auto* animator = go->AddComponent<engine::anim::Animator>();
        go->AddComponent<game::components::AnimatorParameterSetter>()->SetDef(animator, c.type, "p", c.value);
        go->SetActive(true);
        // The expected 2.5 and 7 are written here and not in the table, so a new accepted case
        // with another number needs its own expected value.
        switch (c.type) {
            case P::Float:
                EXPECT_EQ(animator->GetFloat(engine::anim::Animator::StringToHash("p")), c.set ? 2.5f : 0);
                break;
            case P::Int:
                EXPECT_EQ(animator->GetInteger(engine::anim::Animator::StringToHash("p")), c.set ? 7 : 0);
                break;
            case P::Bool:
                EXPECT_EQ(animator->GetBool(engine::anim::Animator::StringToHash("p")), c.set);
                break;
            case P::Trigger:
                EXPECT_TRUE(animator->GetTrigger(engine::anim::Animator::StringToHash("p")));
                break;
        }
    }
}

// Each list has a single entry, which makes the random choice certain. The object is activated
// after both definitions are given, since the choice is made on enabling.
TEST_F(MapComponents, ARandomSpriteAndColourComeFromTheirListsWhenEnabled) {
    GameObject* go = GameObject::Create("Decor");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::render::SpriteRenderer>();
    auto sprite = std::make_shared<engine::render::Sprite>();
    go->AddComponent<game::components::RandomRenderSprite>()->SetDef(renderer, {sprite});
    go->AddComponent<game::components::RandomRenderColor>()->SetDef(renderer, {{1, 0, 0, 1}});
    go->SetActive(true);
    EXPECT_EQ(renderer->GetSprite(), sprite);
    EXPECT_EQ(renderer->GetColor(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(MapComponents, AScreenDragTurnsTheTargetOnBothAxesOnAPortraitScreen) {
    GameObject* target = GameObject::Create("Model");
    auto* turner = GameObject::Create("Input")->AddComponent<game::components::RotateObjectWithScreenInput>();
    turner->SetTarget(target, 30);
    Frames(1);
    // The coefficient is the screen's width over its height, 0.5625 here, and is read after one
    // frame has run.
    EXPECT_NEAR(turner->ScreenHeightCoeff(), 450.0f / 800.0f, 1e-6f);
    engine::platform::PointerEventData drag;
    drag.delta = {0, 40};
    turner->OnDrag(drag);
    // The drag is purely vertical and turns the model about its x axis. Just the presence of a
    // turn is checked, not its direction or exact size.
    EXPECT_GT(std::abs(target->GetTransform().EulerAngles().x), 0.1f);
}

}  // namespace

namespace {

// The effect works from the lower left corner of the camera's view, which is the camera's position
// less (aspect * 5, 5). With the camera at the origin that corner is at y -5, and a bottom layer
// 20 units high ends at 15, the lowest place the top layer may take.
TEST_F(MapComponents, TheParallaxTopLayerFollowsTheCameraButNeverSinksBelowTheBottomLayersTop) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* camera = camGo->AddComponent<engine::render::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camGo->GetTransform().SetPosition({0, 0, -10});
    GameObject* bottom = GameObject::Create("Bottom");
    GameObject* top = GameObject::Create("Top");
    auto* bottomRenderer = bottom->AddComponent<engine::render::SpriteRenderer>();
    auto* topRenderer = top->AddComponent<engine::render::SpriteRenderer>();
    auto* parallax = GameObject::Create("Parallax")->AddComponent<game::components::ParallaxEffect>();
    parallax->SetDef({.bottomPart = bottom,
                      .topPart = top,
                      .bottomRenderer = bottomRenderer,
                      .topRenderer = topRenderer,
                      .camera = camera,
                      .speed = 0.1f,
                      .bottomPartSizeY = 20});
    // This frame runs before the camera moves, so the limit of 15 belongs to the starting view.
    Frames(1);
    const float minTop = top->GetTransform().Position().y;
    EXPECT_FLOAT_EQ(minTop, -5 + 20.0f);
    camGo->GetTransform().SetPosition({2, 3, -10});
    Frames(1);
    // With the camera at y 3 the corner is at -2, far below 15. The limit does not move with the
    // camera, or it would now be 18.
    EXPECT_FLOAT_EQ(top->GetTransform().Position().y, minTop);  // the corner is still below it
    EXPECT_FLOAT_EQ(parallax->TopTiling().y, 0);
    EXPECT_FLOAT_EQ(bottom->GetTransform().Position().x, 2 - camera->Aspect() * 5);
    EXPECT_EQ(bottomRenderer->UvOffset(), parallax->BottomTiling());
    // The texture offset is the corner's x times the speed: (2 - 2.8125) * 0.1 = -0.08125.
    EXPECT_FLOAT_EQ(bottomRenderer->UvOffset().x, 2 * 0.1f - camera->Aspect() * 5 * 0.1f);
    EXPECT_EQ(topRenderer->UvOffset(), parallax->TopTiling());
    camGo->GetTransform().SetPosition({0, 40, -10});
    Frames(1);
    // The corner is now at 40 - 5 = 35, above the limit of 15, so the top layer sits on the corner
    // itself.
    EXPECT_FLOAT_EQ(top->GetTransform().Position().y, 35);
    // The offset is the corner's full height times the speed, 35 * 0.1, and not its rise above 15,
    // which would give 2.
    EXPECT_FLOAT_EQ(parallax->TopTiling().y, 3.5f);
    EXPECT_EQ(topRenderer->UvOffset(), parallax->TopTiling());
}

}  // namespace
