// Canvas scaling and rectangle layout: anchors, pivots, nesting, window sizes and moved transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/rect_matcher.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class LayoutTest : public testsupport::UiTest {};

TEST_F(LayoutTest, TheReferenceResolutionIsScaledToTheWindow) {
    struct Case {
        Vector2Int window;
        float match;
        float scale;
        Canvas::ScreenMatchMode mode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    };
    using Mode = Canvas::ScreenMatchMode;
    const Case cases[] = {
        {{450, 800}, 0.5f, 450.0f / 1080},  // same proportions: every match agrees
        {{450, 800}, 0.0f, 450.0f / 1080},
        {{900, 800}, 0.0f, 900.0f / 1080},                             // wider window, width matched
        {{900, 800}, 1.0f, 800.0f / 1920},                             // height matched
        {{900, 800}, 0.5f, std::sqrt(900.0f / 1080 * 800.0f / 1920)},  // between, on a log scale
        {{900, 800}, 0.0f, 800.0f / 1920, Mode::Expand},               // the whole reference stays on screen
        {{300, 800}, 1.0f, 300.0f / 1080, Mode::Expand},
        {{900, 800}, 0.5f, 900.0f / 1080, Mode::Shrink},  // the reference covers the screen
    };
    Canvas* canvas = MakeCanvas("canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " match " << c.match << " mode "
                                        << static_cast<int>(c.mode));
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->SetMatchMode(c.mode);
        Resize(c.window.x, c.window.y);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        Vector2 logical = canvas->LogicalSize();
        EXPECT_NEAR(logical.x, c.window.x / c.scale, 1e-2f);
        EXPECT_NEAR(logical.y, c.window.y / c.scale, 1e-2f);
        // The canvas covers the screen exactly.
        EXPECT_THAT(
            canvas->GetComponent<RectNode>()->ScreenRect(),
            testsupport::RectNear({0, 0, static_cast<float>(c.window.x), static_cast<float>(c.window.y)}));
    }
}

TEST_F(LayoutTest, AnchorsAndPivotsPlaceElementsAtEveryWindowSize) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Expected screen rectangle for a window of w × h pixels at s pixels per reference unit.
        Rect (*expected)(float w, float h, float s);
    };
    const Case cases[] = {
        {"top-right corner, pivot on the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         [](float w, float h, float s) {
             return Rect::MinMax(w - 220 * s, h - 130 * s, w - 20 * s, h - 30 * s);
         }},
        {"bottom-left corner, centred pivot",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {100, 100},
         {100, 50},
         [](float, float, float s) { return Rect::MinMax(50 * s, 75 * s, 150 * s, 125 * s); }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 300},
         [](float w, float h, float s) {
             return Rect::MinMax(w / 2 - 150 * s, h / 2 - 150 * s, w / 2 + 150 * s, h / 2 + 150 * s);
         }},
        {"stretched with a 20-unit margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         [](float w, float h, float s) { return Rect::MinMax(20 * s, 20 * s, w - 20 * s, h - 20 * s); }},
        {"top bar: stretched across, pinned to the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 150},
         [](float w, float h, float s) { return Rect::MinMax(0, h - 160 * s, w, h - 10 * s); }},
        {"off-centre pivot on a bottom stretch",
         {0.25f, 0},
         {0.75f, 0},
         {0, 0},
         {10, 40},
         {0, 60},
         [](float w, float, float s) {
             return Rect::MinMax(w / 4 + 10 * s, 40 * s, w * 3 / 4 + 10 * s, 100 * s);
         }},
    };
    const Vector2Int windows[] = {{450, 800}, {800, 600}};
    for (Vector2Int win : windows) {
        Resize(win.x, win.y);
        Canvas* canvas = MakeCanvas("canvas");
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << win.x << "x" << win.y);
            GameObject* go = Element(c.name, canvas->GetGameObject(), c.anchorMin, c.anchorMax, c.pivot,
                                     c.position, c.size);
            float s = canvas->ScaleFactor();
            EXPECT_THAT(
                go->GetComponent<RectNode>()->ScreenRect(),
                testsupport::RectNear(c.expected(static_cast<float>(win.x), static_cast<float>(win.y), s)));
        }
        Object::Destroy(&canvas->GetGameObject());
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentWhenTheWindowChanges) {
    Canvas* canvas = MakeCanvas("canvas");
    // A panel stretched over the bottom half, a button centred in it and an icon in the button's corner.
    GameObject* panel =
        Element("panel", canvas->GetGameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* button =
        Element("button", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 200});
    GameObject* icon = Element("icon", *button, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    auto rectOf = [](GameObject* go) { return go->GetComponent<RectNode>()->ScreenRect(); };

    float s = canvas->ScaleFactor();  // 450 × 800
    EXPECT_THAT(rectOf(panel), testsupport::RectNear({0, 0, 450, 400}));
    EXPECT_THAT(rectOf(button),
                testsupport::RectNear({225 - 200 * s, 200 + 100 * s - 100 * s, 400 * s, 200 * s}));
    EXPECT_THAT(rectOf(icon), testsupport::RectNear({225 - 190 * s, 200 + 140 * s, 50 * s, 50 * s}));

    Resize(900, 1600);  // the per-frame layout moves everything
    s = canvas->ScaleFactor();
    EXPECT_NEAR(s, 900.0f / 1080, 1e-6f);
    EXPECT_THAT(rectOf(panel), testsupport::RectNear({0, 0, 900, 800}));
    EXPECT_THAT(rectOf(icon), testsupport::RectNear({450 - 190 * s, 400 + 140 * s, 50 * s, 50 * s}));
    EXPECT_NEAR(icon->GetTransform().Position().x, 450 - 190 * s, 1e-3f);  // pivot = world position
}

TEST_F(LayoutTest, TheCanvasWalkPlacesEachElementAsItsOwnLayoutWould) {
    // Each level stretched inside the last, with off-centre pivots and insets, so every position depends
    // on the sizes of all the elements above it.
    Canvas* canvas = MakeCanvas("canvas");
    std::vector<GameObject*> chain;
    GameObject* parent = &canvas->GetGameObject();
    for (int i = 0; i < 5; ++i) {
        const float p = 0.2f * static_cast<float>(i);
        parent = Element("level" + std::to_string(i), *parent, {0.1f, 0}, {1, 0.9f}, {p, 1 - p},
                         {3.0f * static_cast<float>(i), -2}, {-10, -6});
        chain.push_back(parent);
    }
    Resize(700, 900);  // the per-frame walk places them for the new window
    for (GameObject* go : chain) {
        const Vector3 walked = go->GetTransform().LocalPosition();
        go->GetComponent<RectNode>()->UpdateLayout();
        EXPECT_EQ(go->GetTransform().LocalPosition(), walked) << go->Name();
    }
    const Rect deepest = chain.back()->GetComponent<RectNode>()->ScreenRect();
    EXPECT_GT(deepest.width, 0);
    EXPECT_GT(deepest.XMin(), 0.0f);  // each level starts a tenth in from its parent's left
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* go =
        Element("star", canvas->GetGameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {80, 80});
    auto* node = go->GetComponent<RectNode>();
    float s = canvas->ScaleFactor();

    // A tween or a flight places the element in screen pixels.
    go->GetTransform().SetPosition({100, 200, 0});
    Vector2 ap = node->AnchoredPosition();
    EXPECT_NEAR(ap.x, 100 / s - 1080, 1e-2f);
    EXPECT_NEAR(ap.y, 200 / s - 1920, 1e-2f);
    Frames(1);  // the layout keeps the new place
    EXPECT_NEAR(go->GetTransform().Position().x, 100, 1e-3f);
    EXPECT_NEAR(go->GetTransform().Position().y, 200, 1e-3f);

    // The offset from the anchor is what survives a window change.
    Resize(900, 1600);
    float s2 = canvas->ScaleFactor();
    EXPECT_NEAR(go->GetTransform().Position().x, 900 + ap.x * s2, 1e-2f);
    EXPECT_NEAR(go->GetTransform().Position().y, 1600 + ap.y * s2, 1e-2f);

    // An explicit anchored position wins over the moved transform.
    go->GetTransform().SetPosition({1, 1, 0});
    node->SetAnchoredPosition({-50, -60});
    EXPECT_NEAR(go->GetTransform().Position().x, 900 - 50 * s2, 1e-3f);
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* bar =
        Element("bar", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {800, 40});
    GameObject* mask = Element("mask", *bar, {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* node = mask->GetComponent<RectNode>();
    EXPECT_NEAR(node->Size().x, 400, 1e-4f);
    node->SetSizeWithCurrentAnchors(RectNode::Axis::Horizontal, 200);
    EXPECT_EQ(node->AnchorMax(), (Vector2{0.5f, 1}));
    EXPECT_NEAR(node->Size().x, 200, 1e-4f);
    EXPECT_NEAR(node->SizeDelta().x, -200, 1e-4f);
    EXPECT_NEAR(node->Size().y, 40, 1e-4f);
}

TEST_F(LayoutTest, AScreenMadeAloneFitsItsContainerOnceParented) {
    Canvas* root = MakeCanvas("root");
    GameObject* container =
        Element("container", root->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    // A screen template with a canvas of its own starts as a root canvas of its own...
    Canvas* screen = MakeCanvas("screen");
    auto* node = screen->GetComponent<RectNode>();
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    EXPECT_TRUE(screen->IsRootCanvas());
    // ...and is then put under the container.
    screen->GetTransform().SetParent(&container->GetTransform(), false);
    EXPECT_FALSE(screen->IsRootCanvas());
    EXPECT_EQ(screen->RootCanvas(), root);
    Frames(1);
    float s = root->ScaleFactor();
    EXPECT_THAT(node->ScreenRect(), testsupport::RectNear({50 * s, 50 * s, 450 - 100 * s, 800 - 100 * s}));
    EXPECT_NEAR(screen->ScaleFactor(), s, 1e-6f);
}

}  // namespace
