// Touch input: the drag threshold of the flow-drag input, the swipe recogniser's age and tie rules, and the
// hero's provider finding (or not finding) the scene's drag input.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/pointer_event_data.h"
#include "game/play/screen_input.h"
#include "game/play/screen_input_provider.h"
#include "play_fixture.h"

namespace {

using engine::Vector2;
using engine::platform::PointerEventData;
using game::play::FlowDragScreenInput;
using game::play::ScreenInput;
using game::play::SwipeDirection;

PointerEventData At(Vector2 p) {
    PointerEventData d;
    d.position = p;
    d.dragging = true;
    return d;
}

class TouchInput : public playtest::PlayTest {};

TEST_F(TouchInput, DragThresholdIsATenthOfAnInchSinceTheLastAcceptedPoint) {
    struct Case {
        float dpi;
        float inches;
        bool moves;
    };
    const Case cases[] = {{160, 0.09f, false}, {160, 0.11f, true}, {320, 0.09f, false}, {320, 0.11f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.inches << " in");
        engine->Service<engine::platform::InputSystem>().SetFallbackDpi(c.dpi);
        auto* go = engine::GameObject::Create("drag");
        auto* input = go->AddComponent<FlowDragScreenInput>();
        EXPECT_FLOAT_EQ(input->MinSwipeLength(), c.dpi * 0.1f);
        input->OnBeginDrag(At({100, 100}));
        input->OnDrag(At({100 + c.dpi * c.inches, 100}));
        EXPECT_EQ(input->Direction(), c.moves ? Vector2(1, 0) : Vector2(0, 0));
        // The direction stays while the finger rests and ends with the drag.
        EXPECT_EQ(input->Direction(), c.moves ? Vector2(1, 0) : Vector2(0, 0));
        input->OnEndDrag(At({100, 100}));
        EXPECT_EQ(input->Direction(), Vector2(0, 0));
        engine::Object::Destroy(go);
    }
}

TEST_F(TouchInput, ShortStepsAfterAnAcceptedOneResetTheDirection) {
    dragInput->OnBeginDrag(At({0, 0}));
    dragInput->OnDrag(At({0, 20}));  // 20 px > 16 px: up, and (0, 20) is the new reference
    EXPECT_EQ(dragInput->Direction(), Vector2(0, 1));
    dragInput->OnDrag(At({10, 30}));  // 14 px from the reference: below the threshold
    EXPECT_EQ(dragInput->Direction(), Vector2(0, 0));
    dragInput->OnDrag(At({20, 20}));  // 20 px from (0, 20): right
    EXPECT_EQ(dragInput->Direction(), Vector2(1, 0));
}

TEST(SwipeRecogniser, AgeAndTieRules) {
    struct Case {
        Vector2 delta;
        float age;
        std::optional<SwipeDirection> expected;
    };
    const float min = 16;
    const Case cases[] = {
        {{40, 0}, 0.1f, SwipeDirection::Right},
        {{-40, 5}, 0.1f, SwipeDirection::Left},
        {{5, 40}, 0.1f, SwipeDirection::Up},
        {{0, -40}, 0.1f, SwipeDirection::Down},
        {{30, 30}, 0.1f, SwipeDirection::Up},  // a tie is vertical
        {{30, -30}, 0.1f, SwipeDirection::Down},
        {{-30, -30}, 0.79f, SwipeDirection::Down},
        {{40, 0}, 0.8f, std::nullopt},  // not younger than 0.8 s
        {{40, 0}, 0.9f, std::nullopt},
        {{16, 0}, 0.1f, std::nullopt},  // not longer than the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y << " at " << c.age);
        EXPECT_EQ(ScreenInput::Recognise(c.delta, c.age, min), c.expected);
    }
}

TEST_F(TouchInput, SwipesOncePerDragAndStaysReadableUntilTheSecondPhysicsStep) {
    auto* go = engine::GameObject::Create("swipes");
    auto* swipes = go->AddComponent<ScreenInput>();
    int swiped = 0;
    swipes->Swiped += [&](SwipeDirection) { ++swiped; };
    swipes->OnBeginDrag(At({0, 0}));
    swipes->OnDrag(At({40, 0}));  // ignored: not interactable yet
    EXPECT_EQ(swiped, 0);
    swipes->SetInteractable(true);
    swipes->OnBeginDrag(At({0, 0}));
    swipes->OnDrag(At({40, 0}));
    swipes->OnDrag(At({0, 80}));
    EXPECT_EQ(swiped, 1);
    EXPECT_EQ(swipes->Direction(), Vector2(1, 0));
    swipes->FixedUpdate();
    EXPECT_EQ(swipes->Direction(), Vector2(1, 0));
    swipes->FixedUpdate();
    EXPECT_EQ(swipes->Direction(), Vector2(0, 0));
}

TEST_F(TouchInput, ProviderFindsTheDragInputOnceAndForwardsInteractable) {
    game::play::ScreenInputProvider provider;
    provider.SetInteractable(false);
    dragInput->OnBeginDrag(At({0, 0}));
    dragInput->OnDrag(At({30, 0}));
    // Found on the first read, though switched off, and switched off with it: an input that is off offers
    // no direction, also the one a resting finger had given.
    EXPECT_EQ(provider.Direction(), Vector2(0, 0));
    EXPECT_FALSE(dragInput->Interactable());
    provider.SetInteractable(true);
    EXPECT_TRUE(dragInput->Interactable());
    dragInput->OnBeginDrag(At({0, 0}));
    dragInput->OnDrag(At({30, 0}));
    EXPECT_EQ(provider.Direction(), Vector2(1, 0));

    engine::Object::Destroy(&dragInput->GetGameObject());
    Frames(1);
    game::play::ScreenInputProvider none;
    EXPECT_EQ(none.Direction(), Vector2(0, 0));
    // A drag input that appears later is not searched for again.
    auto* late = engine::GameObject::Create("late")->AddComponent<FlowDragScreenInput>();
    late->OnBeginDrag(At({0, 0}));
    late->OnDrag(At({30, 0}));
    EXPECT_EQ(none.Direction(), Vector2(0, 0));
}

}  // namespace
