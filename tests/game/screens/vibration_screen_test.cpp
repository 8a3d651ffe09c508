// The vibration screen: rounding of the sliders' values, the lists the plus and minus buttons edit, typed
// text replaced by the next slider move, the pattern check as a table, presets on their buttons, and the
// application-lifetime ads off while it is open.
#include "game/screens/dev/vibration_screen.h"

#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "game/screens/animations/animated_button.h"
#include "game/services/application_lifetime_ads.h"
#include "screens_fixture.h"

namespace {

using game::screens::VibrationScreen;

// With a step of 10, 125 lies exactly between 120 and 130 and goes down to 120, while 126 goes up.
// With a step of 5, 7.5 is a half and gives 5, but 8 is nearer to 10.
TEST(VibrationScreenRules, RoundGoesToTheNearestMultipleWithAnExactHalfGoingDown) {
    struct Case {
        float v, n, expected;
    };
    const Case cases[] = {{123, 10, 120}, {126, 10, 130}, {125, 10, 120},  {7.5f, 5, 5},
                          {8, 5, 10},     {0, 10, 0},     {1000, 10, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(VibrationScreen::Round(c.v, c.n), c.expected) << c.v << " by " << c.n;
    // Each value is followed by a space, the last one too, which is why the field texts expected
    // further down end in one.
    EXPECT_EQ(VibrationScreen::ToString({100, 7.5f}), "100 7.5 ");
}

TEST(VibrationScreenRules, APatternPlaysOnlyWhenEveryPartIsANumber) {
    struct Case {
        const char* pattern;
        const char* amplitudes;
        bool plays;
        const char* message;
    };
    // Amplitudes may be left out, but durations may not. A refused row names the offending part
    // itself, and a negative duration is refused like a word.
    const Case cases[] = {
        {"100 200 ", "", true, ""},  // a trailing space is ignored
        {"  100   50", "80 255", true, ""},
        {"100 x 50", "", false, "\"x\" is not a duration in milliseconds"},
        {"-5", "", false, "\"-5\" is not a duration in milliseconds"},
        {"100", "80 loud", false, "\"loud\" is not an amplitude"},
        {"", "", false, "Type at least one duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Starting from a text that no row expects shows that a successful check empties the
        // message instead of leaving it untouched.
        std::string message = "unset";
        EXPECT_EQ(VibrationScreen::CheckPattern(c.pattern, c.amplitudes, message), c.plays);
        EXPECT_EQ(message, c.message);
    }
}

class VibrationScreenTest : public screenstest::ScreensTest {
protected:
    VibrationScreenTest() {
        screen = game::screens::VibrationScreenLook::Build();
        screen->Show();
        Frames(1);
    }
    const VibrationScreen::Def& Parts() const { return screen->Parts(); }
    std::string Pattern() const { return Parts().patter->Text(); }
    // A tap, then the press animation before the click.
    template <class C>
    void Press(const C& element) {
        Tap(element);
        // Half a second is 30 frames here. Checks made straight after the tap would come before
        // the click has taken effect.
        Seconds(0.5f);
    }

    VibrationScreen* screen = nullptr;
};

TEST_F(VibrationScreenTest, TheSliderSetsTheLastValueAndTheButtonsAddAndRemove) {
    // The list already holds one value, so the slider overwrites it instead of adding a second.
    Parts().patternSlider->SetValue(100);
    EXPECT_EQ(Pattern(), "100 ");
    // Plus repeats the last value, so two presses turn "100 " into three equal entries.
    Press(*Parts().patternPlus);
    Press(*Parts().patternPlus);
    EXPECT_EQ(Pattern(), "100 100 100 ");
    Parts().patternSlider->SetValue(123);
    EXPECT_EQ(Pattern(), "100 100 120 ");
    // Three values meet four presses: the first two remove one each, and the other two must leave
    // the remaining value alone.
    for (int i = 0; i < 4; ++i) Press(*Parts().patternMinus);
    EXPECT_EQ(Pattern(), "100 ") << "the only value stays";

    Parts().amplitudeSlider->SetValue(8);
    Press(*Parts().amplitudePlus);
    EXPECT_EQ(Parts().amplitude->Text(), "10 10 ");

    // Typing replaces the list; the next slider move starts a new one.
    Parts().patter->Focus();
    // The digit lands after the trailing space of "100 ", which makes it a second part.
    Parts().patter->Type('7');
    EXPECT_EQ(Pattern(), "100 7");
    // 456 rounds to 460, and neither the 100 nor the typed 7 survives, because the slider no
    // longer edits the old list.
    Parts().patternSlider->SetValue(456);
    EXPECT_EQ(Pattern(), "460 ");
}

TEST_F(VibrationScreenTest, PlayVibratesTheTypedPatternOrSaysWhy) {
    auto& haptics = *engine->Service<engine::platform::Haptics>().Recorder();
    haptics.Clear();
    // The text is set without the change notification, so play has to read the field itself. One
    // bad part stops the whole pattern, even though 100 alone would be valid.
    Parts().patter->SetTextWithoutNotify("100 bad");
    Press(*Parts().play);
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_EQ(Parts().message->GetText(), "\"bad\" is not a duration in milliseconds");
    Parts().patter->SetTextWithoutNotify("100 200 ");
    Press(*Parts().play);
    // The two durations go out together as a single request, and the earlier error text is
    // cleared.
    EXPECT_EQ(haptics.Requests().size(), 1u);
    EXPECT_EQ(Parts().message->GetText(), "");
}

TEST_F(VibrationScreenTest, EachPresetHasItsButtonAndTheLifetimeAdsAreOffWhileOpen) {
    auto& haptics = *engine->Service<engine::platform::Haptics>().Recorder();
    // The index counts from zero and relies on the order of the presets, so inserting one before
    // LightImpact moves this button.
    auto* button = Parts().defaultVibration.at(4).Get();  // the fifth preset
    EXPECT_EQ(button->GetGameObject().GetComponentInChildren<engine::ui::Text>()->GetText(), "LightImpact");
    haptics.Clear();
    Press(*button);
    // This has to stop the test on a wrong count, since the next line reads the first request.
    ASSERT_EQ(haptics.Requests().size(), 1u);
    EXPECT_EQ(haptics.Requests()[0].preset, engine::platform::HapticPreset::LightImpact);

    auto* adsObject = engine::GameObject::Create("Ads");
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<game::services::ApplicationLifetimeAds>();
    adsObject->SetActive(true);
    game::services::ApplicationLifetimeAds::SetActive(true);
    // The fixture had already shown the screen before these ads existed, so it is shown again to
    // switch them off. They are turned on first, otherwise the check below would prove nothing.
    screen->Show();
    EXPECT_FALSE(ads->Enabled());
    Press(*Parts().close);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(ads->Enabled());
}

}  // namespace
