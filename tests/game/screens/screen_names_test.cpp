// Screens report their fixed analytics names when they open; a class without one reports its text form.
#include <gtest/gtest.h>

#include "game/screens/screens_name_converter.h"
#include "game/screens/settings_look.h"
#include "game/screens/ui_analytics.h"
#include "game/screens/views/simple_view.h"
#include "game/services/analytics.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using game::services::Analytics;

// Screens that report themselves when shown, as the later screens do.
class WheelOfLuckScreen : public SimpleView {
protected:
    void OnShown() override { UIAnalytics::LogScreenOpened(*this); }
};
// This class stands for a screen without a fixed name, so opening it must report the text form,
// which is the object's name followed by the qualified class in brackets.
class DeathTutorialScreen : public SimpleView {
protected:
    void OnShown() override { UIAnalytics::LogScreenOpened(*this); }
};
// Only a screen's own class counts, never a base class's.
class SpecialSettings : public SettingsScreen {};

class ScreenNamesTest : public screenstest::ScreensTest {
public:
    // The name given here becomes the first part of the text form, as in "DeathTutorial (...)", so
    // changing it at a call changes what the test must expect.
    template <class T>
    T* Screen(const std::string& name) {
        UiKit::DialogParts parts;
        return UiKit::MakeDialog<T>(name, Root(), {400, 400}, "", parts);
    }
};

TEST_F(ScreenNamesTest, TheLastScreenOpenedIsTheCurrentOne) {
    auto* wheel = Screen<WheelOfLuckScreen>("Wheel");
    SettingsScreen* settings = SettingsLook::Build(Root());
    auto* tutorial = Screen<DeathTutorialScreen>("DeathTutorial");
    struct Step {
        std::function<void()> act;
        std::string current;
    };
    // The rows run in order and share one current name, so each expectation depends on the rows
    // above it. Hiding the wheel after the settings, for example, still leaves "settings", because
    // only opening a screen changes the name.
    const Step steps[] = {
        {[&] { wheel->Show(); }, "wheel_of_luck"},
        {[&] { settings->Show(); }, "settings"},
        {[&] { settings->Hide(); }, "settings"},  // closing a dialog restores nothing
        {[&] { wheel->Hide(); }, "settings"},
        {[&] { tutorial->Show(); }, "DeathTutorial ((anonymous namespace)::DeathTutorialScreen)"},
        {[&] { settings->Show(); }, "settings"},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(Analytics::Game::CurrentScreen(), step.current);
    }

    // It is never shown, as only its names are asked for. Its base class has the fixed name
    // "settings", so getting the text form proves that the lookup does not climb to the base.
    auto* special = engine::GameObject::Create("Special", &Root())->AddComponent<SpecialSettings>();
    // The class name comes without its namespace, while the text form below keeps it.
    EXPECT_EQ(ScreensNameConverter::ClassName(*special), "SpecialSettings");
    EXPECT_EQ(ScreensNameConverter::GetScreensName(*special),
              "Special ((anonymous namespace)::SpecialSettings)");
    for (const char* cls :
         {"MainMenuUI", "ShopScreen", "WheelOfLuckScreen", "OffersScreen", "GameUI", "SwipingTutorialScreen",
          "BuyBoosterScreen", "SettingsScreen", "WinScreen", "LoseScreen", "ReviveScreen"})
        EXPECT_FALSE(ScreensNameConverter::NameOfClass(cls).empty()) << cls;
    EXPECT_EQ(ScreensNameConverter::NameOfClass("BuyBoosterScreen"), "new_or_buy_booster");
}

}  // namespace
