// Interface elements as pointer targets: the topmost element, group and mask rules, button clicks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/event_system.h"
#include "engine/platform/pointer_area.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using platform::EventSystem;
using T = platform::PlatformEvent::Type;

// Checks which object a pointer reaches and what a button makes of it. The raycast tests build a
// scene for each case and ask the event system directly what lies at the window's centre, without
// pointer events. The button tests queue events for numbered frames, run those frames and then
// read the click count, the pressed state and the tint. Frame numbers keep rising within a test,
// so events and the frames that are run have to stay in step.
class UiPointerTest : public testsupport::UiTest {};

// 450 × 800 window: 1080 × 1920 reference units at 450/1080 pixels per unit; the centre is (225, 400).
constexpr Vector2 kCentre{225, 400};

TEST_F(UiPointerTest, ThePointerHitsTheTopmostElementThatTakesPointers) {
    struct Case {
        const char* name;
        // Builds the scene; the element "low" (a full-screen image on a canvas of order 0) is always there.
        std::function<void(UiPointerTest&, GameObject& lowCanvas)> setup;
        const char* expected;  // name of the object hit at the centre
    };
    // Each case adds its objects over "low", which covers the whole window, so a case expecting
    // "low" shows that the pointer passed through or beside everything it added.
    const Case cases[] = {
        {"nothing above", [](UiPointerTest&, GameObject&) {}, "low"},
        {"a later sibling is above",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("later", c, {0, 0}, {100, 100});
         },
         "later"},
        {"a child is above its parent",
         [](UiPointerTest& t, GameObject& c) {
             auto* parent = t.Picture("parent", c, {0, 0}, {400, 400});
             t.Picture("child", parent->GetGameObject(), {0, 0}, {100, 100});
         },
         "child"},
        {"only the covered point counts",
         [](UiPointerTest& t, GameObject& c) {
             // The image spans 250 to 350 units right of the centre, about 329 to 371 pixels, so
             // the pointer at 225 passes it by.
             t.Picture("aside", c, {300, 0}, {100, 100});
         },
         "low"},
        {"a higher canvas beats creation and hierarchy",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("same-canvas", c, {0, 0}, {100, 100});
             // Order 5 wins although the canvas of order 1 is created after it: creation order
             // does not override the sorting order.
             auto* top = t.MakeCanvas("top", 5);
             t.Picture("top-canvas", top->GetGameObject(), {0, 0}, {100, 100});
             auto* late = t.MakeCanvas("late", 1);
             t.Picture("late-canvas", late->GetGameObject(), {0, 0}, {100, 100});
         },
         "top-canvas"},
        {"a canvas below a world pointer area loses",
         [](UiPointerTest& t, GameObject&) {
             GameObject* area = GameObject::Create("area");
             // Areas and canvases are compared by the same sorting order, so the area's 10 beats
             // the canvas's 0.
             area->AddComponent<platform::PointerArea>()->SetSortingOrder(10);
             (void)t;
         },
         "area"},
        {"an element that is not a raycast target lets pointers through",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("ghost", c, {0, 0}, {100, 100})->SetRaycastTarget(false);
         },
         "low"},
        {"a disabled graphic lets pointers through",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("off", c, {0, 0}, {100, 100})->SetEnabled(false);
         },
         "low"},
        {"an inactive element lets pointers through",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("inactive", c, {0, 0}, {100, 100})->GetGameObject().SetActive(false);
         },
         "low"},
        {"a group that does not block lets its whole subtree through",
         [](UiPointerTest& t, GameObject& c) {
             auto* panel = t.Picture("panel", c, {0, 0}, {400, 400});
             // The flag also covers the graphic on the group's own object: neither the panel nor
             // the image inside it may catch the pointer.
             panel->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             t.Picture("inside", panel->GetGameObject(), {0, 0}, {100, 100});
         },
         "low"},
        {"a non-interactable group still blocks",
         [](UiPointerTest& t, GameObject& c) {
             auto* panel = t.Picture("panel", c, {0, 0}, {400, 400});
             panel->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         "panel"},
        {"a disabled nested canvas hides its subtree",
         [](UiPointerTest& t, GameObject& c) {
             auto* dialog = t.Picture("dialog", c, {0, 0}, {400, 400});
             dialog->GetGameObject().AddComponent<Canvas>()->SetEnabled(false);
         },
         "low"},
        {"an enabled nested canvas is part of its root's tree",
         [](UiPointerTest& t, GameObject& c) {
             auto* dialog = t.Picture("dialog", c, {0, 0}, {400, 400});
             dialog->GetGameObject().AddComponent<Canvas>();
         },
         "dialog"},
        {"a mask clips hits of its children",
         [](UiPointerTest& t, GameObject& c) {
             // The mask spans 400 to 200 units left of the centre. Its child is shifted back by
             // 300, so it spans 200 units either side of the centre, but only the part inside the
             // mask may be hit.
             GameObject* mask =
                 t.Element("mask", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {200, 200});
             mask->AddComponent<RectMask>();
             t.Picture("masked", *mask, {300, 0}, {400, 400});  // reaches the centre, outside the mask
         },
         "low"},
        {"a collapsed element catches nothing",
         [](UiPointerTest& t, GameObject& c) {
             t.Picture("shrunk", c, {0, 0}, {400, 400})->GetTransform().SetLocalScale({0, 0, 1});
         },
         "low"},
        {"a rotated element is hit inside its turned rectangle",
         [](UiPointerTest& t, GameObject& c) {
             // A 240-unit square turned 45° around a point 150 units left of the centre: its corner
             // reaches 169.7 units to the right, past the centre.
             auto* wheel = t.Picture("wheel", c, {-150, 0}, {240, 240});
             // Unturned, the square would end 120 units right of its middle, 30 short of the
             // pointer, so the hit depends on the rotation being taken into account.
             wheel->GetTransform().SetLocalEulerAngles({0, 0, 45});
         },
         "wheel"},
        {"a rotated element misses outside its turned rectangle",
         [](UiPointerTest& t, GameObject& c) {
             auto* wheel = t.Picture("wheel", c, {-100, -100}, {240, 240});  // unturned it covers the centre
             // The pointer lies 100 units right of and 100 above the square's middle, about 141.4
             // along the diagonal. Turned by 45°, a flat side faces that way only 120 units out,
             // so it misses. An upright box around the turned square would reach 169.7 units each
             // way and wrongly contain the point.
             wheel->GetTransform().SetLocalEulerAngles({0, 0, 45});
         },
         "low"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas("canvas");
        GameObject* low =
            Element("low", canvas->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // An image with no sprite set is enough here: it takes pointers by default.
        low->AddComponent<Image>();
        c.setup(*this, canvas->GetGameObject());
        GameObject* hit = EventSystem::Current().Raycast(kCentre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), c.expected);
        // Only objects without a parent are destroyed, which counts on their children going with
        // them. A frame then runs before the next case builds its own canvas.
        for (Scene* s : engine->Scenes().LoadedScenes())
            for (auto& go : s->Objects())
                if (!go->GetTransform().Parent()) Object::Destroy(go.get());
        Frames(1);
    }
}

class ButtonTest : public testsupport::UiTest {
public:
    // The scene is built anew for every test, since the framework creates one fixture object per
    // test. The base class is constructed first, so its helpers can be used here.
    ButtonTest() {
        canvas = MakeCanvas("canvas");
        image = Picture("button", canvas->GetGameObject(), {0, 0}, {400, 200});  // 166.7 × 83.3 pixels
        button = image->GetGameObject().AddComponent<Button>();
        button->onClick += [this] { ++clicks; };
    }
    Canvas* canvas;
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksNeedAPressAndAReleaseOverTheButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<T, Vector2>> events;  // one a frame
        int clicks;
    };
    // The point (225, 700) is 300 pixels above the centre, while the button reaches only about
    // 41.7. The wobble of 5 by 3 pixels stays well inside it.
    const Case cases[] = {
        {"tap", {{T::PointerDown, kCentre}, {T::PointerUp, kCentre}}, 1},
        {"small wobble",
         {{T::PointerDown, kCentre},
          {T::PointerMove, kCentre + Vector2{5, 3}},
          {T::PointerUp, kCentre + Vector2{5, 3}}},
         1},
        {"dragged away and released outside",
         {{T::PointerDown, kCentre}, {T::PointerMove, {225, 700}}, {T::PointerUp, {225, 700}}},
         0},
        {"pressed outside, released over it",
         {{T::PointerDown, {225, 700}}, {T::PointerMove, kCentre}, {T::PointerUp, kCentre}},
         0},
    };
    // The counter carries on from case to case, because events are queued by frame number. The tap
    // takes frames 1 and 2, the wobble 3 to 5, and so on.
    int frame = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        int start = frame;
        for (auto& [type, p] : c.events) Pointer(frame++, type, p);
        // One frame is run for each event of the case, so the next case starts exactly where this
        // one ended.
        Frames(frame - start);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, AChildLabelPassesTheTapToTheButton) {
    GameObject* label =
        Element("label", image->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->SetText("Play");
    Tap(1, kCentre);
    Frames(2);
    // The label covers the button and is the object actually hit, so the single click must have
    // been passed up to its parent.
    EXPECT_EQ(EventSystem::Current().Raycast(kCentre), label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonsNeitherTintNorClick) {
    struct Case {
        const char* name;
        std::function<void(ButtonTest&)> disable;
    };
    const Case cases[] = {
        {"its own flag", [](ButtonTest& t) { t.button->SetInteractable(false); }},
        {"a group above",
         [](ButtonTest& t) {
             t.canvas->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
         }},
        {"the component disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }},
    };
    int frame = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.disable(*this);
        // The press and the release run in separate frames so that the pressed state can be read
        // while the pointer is still down.
        Pointer(frame, T::PointerDown, kCentre);
        Frames(1);
        EXPECT_FALSE(button->IsPressed());
        Pointer(frame + 1, T::PointerUp, kCentre);
        Frames(1);
        frame += 2;
        EXPECT_EQ(clicks, 0);
        // Press goes straight to the button without any pointer event, so the refusal has to come
        // from the button itself.
        button->Press();  // a delayed click that comes due now is refused too
        EXPECT_EQ(clicks, 0);
        // Back to a working button for the next case.
        button->SetInteractable(true);
        button->SetEnabled(true);
        // The group exists only from the second case on and stays on the canvas afterwards, so it
        // is switched back instead of removed.
        if (auto* g = canvas->GetComponent<CanvasGroup>()) g->SetInteractable(true);
    }
    // After three cases of two frames each this tap falls on frames 7 and 8. Its click shows that
    // the button works again and that the earlier zeros came from the disabling.
    Tap(frame, kCentre);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ThePressTintsTheTargetGraphic) {
    // The target graphic carries the normal tint from the start, before any frame has run.
    EXPECT_EQ(image->TransitionTint(), button->NormalColor());
    image->SetColor({1, 0, 0, 1});
    Pointer(1, T::PointerDown, kCentre);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->TransitionTint(), button->PressedColor());
    // The tint multiplies the colour without replacing it.
    Color pressed = button->PressedColor();
    // Red at full strength keeps the tint's red, while green and blue stay 0 whatever the tint
    // holds. Comparing with alpha 1 also requires the pressed colour to be opaque.
    EXPECT_EQ(image->DrawColor({}), (Color{pressed.r, 0, 0, 1}));
    // The pointer is released away from the button, so the pressed state and the tint must both
    // clear without a click.
    Pointer(2, T::PointerMove, {225, 700});
    Pointer(3, T::PointerUp, {225, 700});
    Frames(2);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->TransitionTint(), button->NormalColor());
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));

    // No pointer event follows this change: one frame is enough for the button to notice the group
    // above it and take the disabled tint.
    canvas->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(image->TransitionTint(), button->DisabledColor());
}

}  // namespace
