// The settings dialog through its buttons: switches that show the saved state from the start and write
// it at once, the privacy page through the platform, continue, close, the way to the main menu, Escape,
// and the screen's name for analytics.
#include <gtest/gtest.h>

#include "engine/platform/browser.h"
#include "game/data/db.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/settings_look.h"
#include "game/services/analytics.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using game::data::GameSettings;

class SettingsScreenTest : public screenstest::ScreensTest {
public:
    void Open() {
        settings = SettingsLook::Build(Root());
        settings->ContinueClicked += [this] { ++continued; };
        settings->ExitClicked += [this] { ++exited; };
        settings->Show();
        Seconds(0.6f);  // faded in: its buttons work
    }
    const Sprite& IconOf(const engine::Ref<engine::ui::Button>& button) const {
        return button->GetComponent<engine::ui::Image>()->GetSprite();
    }
    // A tap and the animated click after it.
    void Press(const engine::Ref<engine::ui::Button>& button) {
        Tap(*button.Get());
        Seconds(0.3f);
    }
    SettingsScreen* settings = nullptr;
    int continued = 0, exited = 0;
};

TEST_F(SettingsScreenTest, TheSwitchesShowTheSavedSettingsFromTheStartAndWriteThemAtOnce) {
    GameSettings::Audio::SetMusic(false);
    GameSettings::System::SetVibration(false);
    auto record = game::data::Db::Instance().GameSettings();
    record->NotifyOnSave();
    Open();
    const auto& p = settings->GetParts();
    // Off settings draw their off icons before any tap, as on ones draw theirs.
    EXPECT_EQ(IconOf(p.soundButton), p.activeSound);
    EXPECT_EQ(IconOf(p.musicButton), p.inactiveMusic);
    EXPECT_EQ(IconOf(p.vibroButton), p.inactiveVibro);
    EXPECT_FALSE(record->IsDirty());

    Press(p.soundButton);
    EXPECT_FALSE(GameSettings::Audio::Sound());
    EXPECT_EQ(IconOf(p.soundButton), p.inactiveSound);
    EXPECT_TRUE(record->IsDirty());
    Press(p.musicButton);
    EXPECT_TRUE(GameSettings::Audio::Music());
    EXPECT_EQ(IconOf(p.musicButton), p.activeMusic);
    Press(p.vibroButton);
    EXPECT_TRUE(GameSettings::System::Vibration());
    Press(p.soundButton);
    EXPECT_TRUE(GameSettings::Audio::Sound());
    EXPECT_EQ(IconOf(p.soundButton), p.activeSound);

    // A change made elsewhere shows the next time the dialog opens.
    settings->Hide();
    GameSettings::Audio::SetMusic(false);
    settings->Show();
    EXPECT_EQ(IconOf(p.musicButton), p.inactiveMusic);
    EXPECT_FALSE(settings->Music());
}

TEST_F(SettingsScreenTest, TheButtonsLeaveTheDialogOpenThePrivacyPageAndReportTheScreen) {
    game::services::Analytics::Game::SetCurrentScreen("gameplay");
    Open();
    EXPECT_EQ(game::services::Analytics::Game::CurrentScreen(), "settings");
    const auto& p = settings->GetParts();
    Press(p.continueButton);
    Press(p.closeButton);
    EXPECT_EQ(continued, 2);
    Press(p.restartButton);
    EXPECT_EQ(exited, 1);
    Press(p.privacyPolicyButton);
    EXPECT_EQ(engine::platform::Browser::Current().Opened(),
              (std::vector<std::string>{SettingsScreen::PRIVACY_POLICY}));
    EXPECT_EQ(SettingsScreen::PRIVACY_POLICY.rfind("https://", 0), 0u);

    // Escape closes the dialog on top; with none open it does what the screen asks.
    auto* back = canvas->GetGameObject().AddComponent<BackKeyHandler>();
    engine::Ref<SettingsScreen> ref(settings);
    back->Register(*settings, [ref] {
        ref->ContinueClicked.Invoke();
        ref->Hide();
        return true;
    });
    int fallbacks = 0;
    back->SetFallback([&] { ++fallbacks; });
    const int f = engine::Time::FrameCount() + 1;
    engine::platform::PlatformEvent key;
    key.key = engine::platform::KeyCode::Escape;
    key.type = engine::platform::PlatformEvent::Type::KeyDown;
    (*queue)[f].push_back(key);
    key.type = engine::platform::PlatformEvent::Type::KeyUp;
    (*queue)[f + 1].push_back(key);
    Frames(2);
    EXPECT_EQ(continued, 3);
    Seconds(0.5f);
    EXPECT_FALSE(settings->IsVisible());
    EXPECT_TRUE(back->Back());
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(game::services::Analytics::Game::CurrentScreen(), "settings");  // closing restores nothing
}

}  // namespace
