// Stacks place their children in rows and columns; scroll views move their content by drags and glide.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/stack_layout.h"
#include "support/rect_matcher.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using testsupport::RectNear;
using T = engine::platform::PlatformEvent::Type;

class StackTest : public testsupport::UiTest {
public:
    StackTest() {
        canvas = MakeCanvas("canvas");
        canvas->SetReferenceResolution({450, 800});  // one unit a pixel
        panel = Element("panel", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                        {300, 500});
        stack = panel->AddComponent<StackLayout>();
    }
    RectNode* Child(const std::string& name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        return Element(name, *panel, {0, 0}, {0, 0}, pivot, {0, 0}, size)->GetComponent<RectNode>();
    }
    Canvas* canvas;
    GameObject* panel;
    StackLayout* stack;
};

// The panel covers x 75..375 and y 150..650 on the 450 × 800 screen.
TEST_F(StackTest, AColumnRunsDownFromTheTopWithSpacingAndPadding) {
    stack->SetSpacing(10);
    stack->SetPadding({.left = 20, .right = 20, .top = 30, .bottom = 0});
    stack->SetChildAlignment({0, 1});
    RectNode* a = Child("a", {100, 50});
    RectNode* hidden = Child("hidden", {100, 70});
    RectNode* b = Child("b", {200, 80}, {0, 1});  // the pivot does not move it
    hidden->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_THAT(a->ScreenRect(), RectNear({95, 570, 100, 50}));
    EXPECT_THAT(b->ScreenRect(), RectNear({95, 480, 200, 80}));
    EXPECT_FLOAT_EQ(stack->ContentLength(), 30 + 50 + 10 + 80);

    // Centred and stretched across between the paddings.
    stack->SetChildAlignment({0.5f, 0.5f});
    stack->SetStretchAcross(true);
    Frames(1);
    const float top = 400 + 170.0f / 2 - 30;  // the 170-unit run centred, then the top padding
    EXPECT_THAT(a->ScreenRect(), RectNear({95, top - 50, 260, 50}));
    EXPECT_THAT(b->ScreenRect(), RectNear({95, top - 140, 260, 80}));
}

TEST_F(StackTest, ARowRunsLeftToRightAndCanFitItsContent) {
    stack->SetDirection(StackLayout::Direction::Horizontal);
    stack->SetSpacing(5);
    stack->SetChildAlignment({0.5f, 0});
    stack->SetPadding({.left = 10, .right = 10, .top = 0, .bottom = 4});
    RectNode* a = Child("a", {60, 60});
    RectNode* b = Child("b", {40, 100});
    Frames(1);
    const float left = 75 + (300 - 125) / 2.0f + 10;
    EXPECT_THAT(a->ScreenRect(), RectNear({left, 154, 60, 60}));
    EXPECT_THAT(b->ScreenRect(), RectNear({left + 65, 154, 40, 100}));

    stack->SetFitContent(true);
    Frames(1);
    EXPECT_THAT(panel->GetComponent<RectNode>()->ScreenRect(), RectNear({162.5f, 150, 125, 500}));
    EXPECT_THAT(a->ScreenRect(), RectNear({172.5f, 154, 60, 60}));

    // A fitting stack inside a stack takes its content's length at once.
    GameObject* inner = Element("inner", *panel, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 30});
    auto* innerStack = inner->AddComponent<StackLayout>();
    innerStack->SetDirection(StackLayout::Direction::Horizontal);
    innerStack->SetFitContent(true);
    Element("x", *inner, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {70, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(stack->ContentLength(), 10 + 60 + 5 + 40 + 5 + 70 + 10);
    EXPECT_THAT(panel->GetComponent<RectNode>()->ScreenRect().width, testing::FloatEq(200));
}

class ScrollTest : public testsupport::UiTest {
public:
    ScrollTest() {
        canvas = MakeCanvas("canvas");
        canvas->SetReferenceResolution({450, 800});
        // A viewport of 300 × 400 (y 200..600) with six rows of 100 in a fitted column.
        view = Picture("view", canvas->GetGameObject(), {0, 0}, {300, 400});
        view->GetGameObject().AddComponent<RectMask>();
        scroll = view->GetGameObject().AddComponent<ScrollRect>();
        GameObject* content =
            Element("content", view->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* column = content->AddComponent<StackLayout>();
        column->SetFitContent(true);
        column->SetStretchAcross(true);
        for (int i = 0; i < 6; ++i) {
            Image* row = Picture("row" + std::to_string(i), *content, {0, 0}, {300, 100});
            rows.push_back(row);
        }
        button = rows[1]->GetGameObject().AddComponent<Button>();
        button->onClick += [this] { ++clicks; };
        scroll->SetContent(content->GetComponent<RectNode>());
        Frames(1);
    }
    float RowTop(int i) { return rows[static_cast<size_t>(i)]->Node().ScreenRect().YMax(); }

    Canvas* canvas;
    Image* view;
    ScrollRect* scroll;
    std::vector<Image*> rows;
    Button* button;
    int clicks = 0;
};

TEST_F(ScrollTest, ADragMovesTheContentWithinItsEnds) {
    EXPECT_FLOAT_EQ(RowTop(0), 600);
    const int f = Time::FrameCount() + 1;
    Pointer(f, T::PointerDown, {225, 450});  // on row 1, the button
    Pointer(f + 1, T::PointerMove, {225, 500});
    Pointer(f + 2, T::PointerMove, {225, 580});
    Pointer(f + 4, T::PointerUp, {225, 580});
    Frames(3);
    EXPECT_NEAR(RowTop(0), 730, 1e-3f);  // up by the 130 pixels dragged
    Frames(2);
    EXPECT_NEAR(RowTop(0), 730, 1e-3f);  // the finger rested before it let go: no glide
    EXPECT_EQ(clicks, 0);                // a drag is no tap

    // Dragging far down stops with the first row at the top; far up, with the last at the bottom.
    const int g = Time::FrameCount() + 1;
    Pointer(g, T::PointerDown, {225, 300});
    Pointer(g + 1, T::PointerMove, {225, 100});
    Pointer(g + 2, T::PointerMove, {225, 0});
    Pointer(g + 3, T::PointerUp, {225, 0});
    Frames(4);
    EXPECT_NEAR(RowTop(0), 600, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    scroll->SetNormalizedPosition({0, 1});
    Frames(1);
    EXPECT_NEAR(rows[5]->Node().ScreenRect().YMin(), 200, 1e-3f);

    // A tap still reaches the button under it.
    scroll->SetNormalizedPosition({0, 0});
    Frames(1);
    Tap(Time::FrameCount() + 1, {225, 450});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ReleasedContentGlidesAndSlowsDown) {
    const int f = Time::FrameCount() + 1;
    Pointer(f, T::PointerDown, {225, 300});
    for (int i = 1; i <= 3; ++i) Pointer(f + i, T::PointerMove, {225, 300 + 15.0f * static_cast<float>(i)});
    Pointer(f + 4, T::PointerUp, {225, 345});
    Frames(5);
    const float released = RowTop(0);
    EXPECT_GT(scroll->Velocity().y, 0);
    Frames(10);
    const float glided = RowTop(0);
    EXPECT_GT(glided, released);
    Frames(300);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(RowTop(0), 800 + 1e-3f);  // never past the end (200 units of range)
}

}  // namespace
