// Math, text, renderer, transform and scene-object extensions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input_system.h"
#include "engine/platform/null_platform_backend.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/game_object_extensions.h"
#include "game/foundation/math_extensions.h"
#include "game/foundation/renderer_extensions.h"
#include "game/foundation/text_extensions.h"
#include "game/foundation/transform_extensions.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// The ties tell the rounding modes apart: 0.0025 s is 2.5 ms and must give 2, where rounding half
// away from zero would give 3. The float nearest to 0.0005 lies slightly above it, so a product
// taken in double precision would pass the tie and give 1 instead of 0.
TEST(MathExtensionsTest, MillisecondsRoundHalfToEven) {
    const struct {
        float seconds;
        int ms;
    } cases[] = {{1.5f, 1500}, {0.0005f, 0}, {0.0015f, 2}, {0.0025f, 2}, {0.0035f, 4}, {-0.0025f, -2}};
    for (auto c : cases) EXPECT_EQ(MathExtensions::ToMilliseconds(c.seconds), c.ms) << c.seconds;
}

// The mean is taken over the values in the list, not over their positions: {3, 4} gives 3.5 and
// then 4, although the list has just two entries. An empty list has no mean and is refused with an
// exception.
TEST(MathExtensionsTest, MiddleIndexIsTheMeanRoundedHalfToEven) {
    EXPECT_EQ(MathExtensions::GetMiddleIndex(std::vector<int>{1, 2, 3}), 2);
    EXPECT_EQ(MathExtensions::GetMiddleIndex(std::vector<int>{2, 3}), 2);  // 2.5
    EXPECT_EQ(MathExtensions::GetMiddleIndex(std::vector<int>{3, 4}), 4);  // 3.5
    EXPECT_THROW(MathExtensions::GetMiddleIndex(std::vector<int>{}), std::invalid_argument);
}

TEST(TextExtensionsTest, ColoredWrapsTheTextInAClampedColourTag) {
    // Eight hex digits follow the #, in the order red, green, blue, alpha.
    EXPECT_EQ(TextExtensions::Colored("hi", Color(1, 0, 0, 1)), "<color=#FF0000FF>hi</color>");
    // Out-of-range channels are clamped before conversion: 2 becomes FF and -1 becomes 00. The
    // half blue is 0.5 × 255 = 127.5, which rounds to 128, or 80 in hex; alpha 0 is still written.
    EXPECT_EQ(TextExtensions::Colored("x", Color(2, -1, 0.5f, 0)), "<color=#FF008000>x</color>");
}

// With the defaults the order is 10000 - 100 × y, so a lower object gets a higher number. For y =
// 1.234 that is 9876.6, rounded to 9877. The ties 10002.5 and 10000.5 both go to the even
// neighbour below.
TEST(RendererExtensionsTest, OrderByHeightRoundsHalfToEven) {
    EXPECT_EQ(RendererExtensions::CalculateOrder({0, 1.234f, 0}), 9877);
    EXPECT_EQ(RendererExtensions::CalculateOrder({0, -0.025f, 0}), 10002);
    EXPECT_EQ(RendererExtensions::CalculateOrder({0, -0.005f, 0}), 10000);
    // The optional arguments are the factor and then the base: 5 + 10 × 2 = 25.
    EXPECT_EQ(RendererExtensions::CalculateOrder({0, 2, 0}, 10, 5), 25);
}

TEST(RendererExtensionsTest, RectOfPolygonUsesShortestAndLongestSides) {
    // The argument becomes the z of the points, as the second one shows.
    auto points = RendererExtensions::RectPoints(5);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], Vector3(0, 1, 5));
    const std::vector<Vector3> portrait = {{-1, -2, 0}, {-1, 2, 0}, {1, 2, 0}, {1, -2, 0}};
    // Four points give four lengths because the side from the last point back to the first counts
    // too: 4 up, 2 across, 4 down, 2 back.
    EXPECT_EQ(RendererExtensions::GetLength(portrait), (std::vector<float>{4, 2, 4, 2}));
    // The rect starts at (-1, -2); the shortest side, 2, is its width and the longest, 4, its
    // height.
    EXPECT_EQ(RendererExtensions::CreateRect(portrait), Rect(-1, -2, 2, 4));
    const std::vector<Vector3> landscape = {{0, 0, 0}, {0, 1, 0}, {3, 1, 0}, {3, 0, 0}};
    EXPECT_EQ(RendererExtensions::CreateRect(landscape), Rect(0, 0, 1, 3));  // sides exchanged, as built
}

// Adds nothing to the engine fixture. These tests need it because they create scene objects and
// step frames.
class SceneExtensionsTest : public testsupport::EngineTest {};

// Has no state, so the tests can tell instances apart by address alone.
struct Marker final : Component {};

// The follower reports once per frame. The frame after Destroy still yields a 10100, and the two
// frames after that add nothing, so five frames give three entries.
TEST_F(SceneExtensionsTest, OrderAtPivotFollowsThePivotUntilItGoes) {
    auto* go = GameObject::Create("pivot");
    go->GetTransform().SetPosition({0, 0.5f, 0});
    EXPECT_EQ(RendererExtensions::GetOrderAtPivot(go->GetTransform()), 9950);
    // Declared before the handle because the callback holds it by reference and writes to it in
    // later frames.
    std::vector<int> orders;
    auto handle =
        RendererExtensions::DOUpdateOrderAtPivot([&](int o) { orders.push_back(o); }, go->GetTransform());
    Frames(1);
    go->GetTransform().SetPosition({0, -1, 0});
    Frames(1);
    Object::Destroy(go);
    Frames(3);
    EXPECT_EQ(orders, (std::vector<int>{9950, 10100, 10100}));
    // Disposing after the pivot has gone has to be harmless, since a caller can't tell that the
    // updates have already ended.
    handle->Dispose();
}

TEST_F(SceneExtensionsTest, SpriteOrderFollowsItsPivotWhileEnabled) {
    auto* go = GameObject::Create("sprite");
    go->GetTransform().SetPosition({0, 0.5f, 0});
    auto* sprite = go->AddComponent<render::SpriteRenderer>();
    auto own = RendererExtensions::DOUpdateOrderAtPivot(*sprite);
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), 9950);
    sprite->SetEnabled(false);
    // At y = 1 the order would be 9900. The old 9950 therefore shows that the update was skipped,
    // and the same position gives 9900 once the renderer is enabled again.
    go->GetTransform().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), 9950);  // a disabled renderer keeps its order
    sprite->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), 9900);
    // Ends the first follower before the second starts; otherwise both would write the sorting
    // order of the same sprite.
    own->Dispose();

    auto* pivot = GameObject::Create("pivot");
    pivot->GetTransform().SetPosition({0, -1, 0});
    // Follows another transform with its own factor and base: 5 + 10 × -1 = -5. The sprite's own
    // height no longer counts.
    auto byPivot = RendererExtensions::DOUpdateOrderAtPivot(*sprite, &pivot->GetTransform(), 10, 5);
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), -5);
    Object::Destroy(pivot);
    Frames(1);
    // Falling back to the sprite's own height would show here as 5 + 10 × 3 = 35.
    go->GetTransform().SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), -5);  // the pivot is gone: nothing more is set
    // The sprite goes while its second subscription is still open; two more frames and the late
    // Dispose must pass without touching it.
    Object::Destroy(go);
    Frames(2);
    byPivot->Dispose();
}

// The 400 × 800 screen fixes the aspect ratio, so the widths expected below are half the heights
// and don't depend on a real window.
class WorldRectTest : public testsupport::EngineTest {
protected:
    WorldRectTest() {
        engine->Service<platform::InputSystem>().SetBackend(
            std::make_unique<platform::NullPlatformBackend>(Vector2Int{400, 800}));  // aspect 0.5
    }
    render::Camera* MakeCamera(Vector3 at) {
        GameObject* go = GameObject::Create("cam");
        go->GetTransform().SetPosition(at);
        return go->AddComponent<render::Camera>();
    }
};

// The orthographic size is half the height: 5 gives a height of 10 and, at aspect 0.5, a width of
// 5. The corner is the camera position less half of each, (3 - 2.5, 4 - 5) = (0.5, -1).
TEST_F(WorldRectTest, OrthographicIsCentredOnTheCamera) {
    render::Camera* cam = MakeCamera({3, 4, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    EXPECT_EQ(RendererExtensions::GetWorldRect(*cam, 10), Rect(0.5f, -1, 5, 10));
}

TEST_F(WorldRectTest, PerspectiveSpansTheViewAtTheDistance) {
    render::Camera* cam = MakeCamera({1, 2, -10});
    cam->SetFieldOfView(90);
    // 10 in front: half height 10 × tan 45° = 10, half width 5; the sign of the distance is ignored.
    Rect r = RendererExtensions::GetWorldRect(*cam, -10);
    // The corner is the camera position less the half sizes: 1 - 5 = -4 and 2 - 10 = -8. The
    // tolerance absorbs the rounding of the tangent.
    EXPECT_NEAR(r.x, -4, 1e-4f);
    EXPECT_NEAR(r.y, -8, 1e-4f);
    EXPECT_NEAR(r.width, 10, 1e-4f);
    EXPECT_NEAR(r.height, 20, 1e-4f);
}

TEST_F(SceneExtensionsTest, GetOrAddComponentReusesAnExistingOne) {
    auto* go = GameObject::Create("holder");
    auto* first = GameObjectExtensions::GetOrAddComponent<Marker>(*go);
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(*go), first);
    // The cast picks the overload that takes a component; it must search the object that the
    // component sits on and find the same instance.
    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(*static_cast<Component*>(first)), first);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneExtensionsTest, ChildrenDirectionsAndAxes) {
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->GetTransform().SetParent(&parent->GetTransform());
    b->GetTransform().SetParent(&parent->GetTransform());
    // The parent stays at the origin without rotation, so this world position is also the local
    // one, and the parent's axes below equal the world axes.
    b->GetTransform().SetPosition({2, 3, 0});
    // Children come in the order they were attached, which is why index 1 below is b.
    EXPECT_EQ(TransformExtensions::Children(parent->GetTransform()),
              (std::vector<Transform*>{&a->GetTransform(), &b->GetTransform()}));
    EXPECT_EQ(TransformExtensions::ChildrenAsPoints(parent->GetTransform())[1], Vector3(2, 3, 0));

    auto dirs = TransformExtensions::GetDirections(parent->GetTransform());
    EXPECT_EQ(dirs[0], Vector3::Forward());
    EXPECT_EQ(dirs[3], Vector3::Down());
    EXPECT_EQ(dirs[5], Vector3::Left());
    // The reference leans about 11 degrees from down and about 79 degrees from right, so down has
    // the smallest angle.
    EXPECT_EQ(TransformExtensions::GetAxisWithMinAngle(parent->GetTransform(), {0.2f, -1, 0}),
              Vector3::Down());
    // A zero reference makes every angle 0: the first direction wins.
    EXPECT_EQ(TransformExtensions::GetAxisWithMinAngle(parent->GetTransform(), Vector3::Zero()),
              Vector3::Forward());
    EXPECT_FLOAT_EQ(TransformExtensions::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);

    const Quaternion look = TransformExtensions::LookRotation({1, 0, 0}, Vector3::Up());
    EXPECT_EQ(look * Vector3::Forward(), Vector3(1, 0, 0));
    EXPECT_EQ(look * Vector3::Up(), Vector3::Up());
    const Quaternion middle =
        TransformExtensions::GetMiddleRelativeRotation(b->GetTransform(), parent->GetTransform());
    // The rotation turns forward towards b as seen from the parent: (2, 3, 0) - (0, 0, 0), scaled
    // to length 1.
    EXPECT_EQ(middle * Vector3::Forward(), Vector3(2, 3, 0).Normalized());
}

}  // namespace
