// Animated buttons: one click per press, after the press animation, on real time whatever the time
// scale; nothing for a button that cannot be pressed or has gone.
#include <gtest/gtest.h>

#include "game/foundation/time_manager.h"
#include "game/screens/animations/animation_ui_extension.h"
#include "game/screens/animations/button_scale_animation.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using engine::GameObject;
using T = engine::platform::PlatformEvent::Type;

class AnimatedButtonTest : public screenstest::ScreensTest {
public:
    AnimatedButtonTest() {
        parts = UiKit::MakeButton("Button", Root(), {0, 0}, {300, 100}, ScreenStyle::kGreen, "Go");
        parts.button->onClick += [this] { clicks.push_back(engine::Time::UnscaledElapsed()); };
        parts.button->onPreClick += [this] { ++preClicks; };
        Frames(1);
        centre = parts.button->GetComponent<engine::ui::RectNode>()->ScreenRect().Center();
    }
    void TapAt(int frame) {
        (*queue)[frame].push_back(engine::platform::PlatformEvent::Pointer(T::PointerDown, 0, centre));
        (*queue)[frame + 1].push_back(engine::platform::PlatformEvent::Pointer(T::PointerUp, 0, centre));
    }
    float Scale() const { return parts.button->GetTransform().LocalScale().x; }

    UiKit::ButtonParts parts;
    engine::Vector2 centre;
    std::vector<double> clicks;
    int preClicks = 0;
};

TEST_F(AnimatedButtonTest, TwoTapsInsideTheAnimationMakeOneClickAQuarterSecondAfterTheFirst) {
    struct Case {
        const char* name;
        float timeScale;
    };
    for (const Case& c : {Case{"normal time", 1}, Case{"slow motion", 0.2f}}) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        preClicks = 0;
        if (c.timeScale < 1) game::foundation::TimeManager::Slow(c.timeScale, 10);
        Frames(1);
        const int f = engine::Time::FrameCount() + 1;
        TapAt(f);
        TapAt(f + 6);  // 0.1 s later
        Frames(2);
        const double released = engine::Time::UnscaledElapsed();  // the click was taken on this frame
        EXPECT_EQ(preClicks, 1);
        Frames(6);  // 0.1 s of real time: the press has shrunk the button whatever the time scale
        EXPECT_NEAR(Scale(), 0.85f, 0.01f);
        Frames(9);  // it grows back on game time: slowly under slow motion
        if (c.timeScale < 1)
            EXPECT_LT(Scale(), 0.95f);
        else
            EXPECT_FLOAT_EQ(Scale(), 1);
        Frames(20);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(preClicks, 1);
        EXPECT_NEAR(clicks[0] - released, 0.25, 1.0 / 60 + 1e-6);
        game::foundation::TimeManager::Normolize();
        Frames(40);  // back to full size (slowly under slow motion)
        EXPECT_FLOAT_EQ(Scale(), 1);
    }
}

TEST_F(AnimatedButtonTest, AButtonThatCannotBePressedOrHasGoneNeverClicks) {
    parts.button->SetInteractable(false);
    TapAt(engine::Time::FrameCount() + 1);
    Frames(30);
    EXPECT_EQ(preClicks, 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(Scale(), 1);  // no press animation either

    // Taken, then made non-interactable before its click is due (its dialog went): dropped.
    parts.button->SetInteractable(true);
    TapAt(engine::Time::FrameCount() + 1);
    Frames(3);
    EXPECT_EQ(preClicks, 1);
    parts.button->SetInteractable(false);
    Frames(30);
    EXPECT_TRUE(clicks.empty());
    parts.button->SetInteractable(true);

    // Taken, then destroyed: the delayed click never comes and nothing is logged.
    TapAt(engine::Time::FrameCount() + 1);
    Frames(3);
    EXPECT_EQ(preClicks, 2);
    engine::Object::Destroy(parts.button->GetGameObject());
    Frames(30);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AnimatedButtonTest, APlainButtonActsOnlyOnceItsAnimationIsOver) {
    GameObject* go = UiKit::Centered("Plain", Root(), {0, 300}, {200, 100});
    UiKit::AddImage(*go, ScreenArt::ButtonFace(ScreenStyle::kBlue));
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* animation = go->AddComponent<ButtonScaleAnimation>();
    animation->Reset();  // a plain button: the animation plays on its clicks
    int acted = 0;
    auto listener = AnimationUIExtension::OnAnimationEndClick(*button, [&] { ++acted; });
    Tap(*button);
    Frames(2);
    EXPECT_LT(go->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(acted, 0);
    Seconds(0.3f);
    EXPECT_EQ(acted, 1);
    listener->Dispose();
    Tap(*button);
    Seconds(0.3f);
    EXPECT_EQ(acted, 1);
}

}  // namespace
