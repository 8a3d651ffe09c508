// The settings dialog's switches and buttons.
#include "game/screens/settings_screen.h"

#include "engine/core/game_object.h"
#include "engine/platform/browser.h"
#include "game/data/game_settings.h"
#include "game/screens/ui_analytics.h"

#ifndef SLIDEMAZE_PRIVACY_POLICY_URL
// Turns presses on the dialog's buttons into setting changes or outgoing events. SetParts has to
// run first: it stores the parts, hooks the buttons and builds the three switches, which
// ShowSettings then fills from GameSettings. After that a press flips its switch, and the switch's
// callback stores the new value and changes the button's icon. ShowSettings goes the other way,
// from stored values to switches and icons, and runs again at each showing to pick up changes made
// elsewhere.
#define SLIDEMAZE_PRIVACY_POLICY_URL "https://slidemaze.example/privacy"
#endif

namespace game::screens {

using data::GameSettings;

const std::string SettingsScreen::PRIVACY_POLICY = SLIDEMAZE_PRIVACY_POLICY_URL;

void SettingsScreen::SetParts(Parts parts) {
    // Handlers from an earlier call come off before _parts is replaced; otherwise a button passed
    // in again would act twice on one press.
    for (const Wire& w : _wires)
        if (auto* b = w.button.Get()) b->onClick.Remove(w.id);
    _wires.clear();
    _parts = std::move(parts);
    engine::Ref<SettingsScreen> self(this);
    // Hooks one button and records the handler's id for later removal. An empty button is skipped,
    // so a layout may leave some out. The handler keeps a Ref and tests it, because the button can
    // outlive the screen.
    auto wire = [&](const engine::Ref<engine::ui::Button>& button, std::function<void(SettingsScreen&)> fn) {
        if (engine::ui::Button* b = button.Get())
            _wires.push_back({button, b->onClick.Add([self, fn] {
                                  if (SettingsScreen* s = self.Get()) fn(*s);
                              })});
    };
    wire(_parts.continueButton, [](SettingsScreen& s) { s.ContinueClicked.Invoke(); });
    wire(_parts.closeButton, [](SettingsScreen& s) { s.ContinueClicked.Invoke(); });
    wire(_parts.restartButton, [](SettingsScreen& s) { s.ExitClicked.Invoke(); });
    wire(_parts.privacyPolicyButton,
         [](SettingsScreen&) { engine::platform::Browser::OpenURL(PRIVACY_POLICY); });
    // The initial false only holds until ShowSettings, at the end of this method, loads the stored
    // value.
    _sound.emplace(
        false,
        [self](bool on, const Sprite& icon) {
            if (self) self->SetSoundState(on, icon);
        },
        _parts.activeSound, _parts.inactiveSound);
    _music.emplace(
        false,
        [self](bool on, const Sprite& icon) {
            if (self) self->SetMusicState(on, icon);
        },
        _parts.activeMusic, _parts.inactiveMusic);
    _vibro.emplace(
        false,
        [self](bool on, const Sprite& icon) {
            if (self) self->SetVibroState(on, icon);
        },
        _parts.activeVibro, _parts.inactiveVibro);
    // With sound on, a press calls SetState(false), which leads through the callback to
    // SetSoundState(false, inactiveSound).
    wire(_parts.soundButton, [](SettingsScreen& s) { s._sound->SetState(!s._sound->State()); });
    wire(_parts.musicButton, [](SettingsScreen& s) { s._music->SetState(!s._music->State()); });
    wire(_parts.vibroButton, [](SettingsScreen& s) { s._vibro->SetState(!s._vibro->State()); });
    ShowSettings();
}

void SettingsScreen::ShowSettings() {
    // Every switch draws its true state from the start, off ones included.
    const bool sound = GameSettings::Audio::Sound(), music = GameSettings::Audio::Music(),
               vibro = GameSettings::System::Vibration();
    // The silent setter bypasses the callbacks that write GameSettings, so the icons are drawn
    // separately below. The switches are still empty if the screen is shown before SetParts.
    if (_sound) _sound->SetStateSilently(sound);
    if (_music) _music->SetStateSilently(music);
    if (_vibro) _vibro->SetStateSilently(vibro);
    SetIcon(_parts.soundButton, sound ? _parts.activeSound : _parts.inactiveSound);
    SetIcon(_parts.musicButton, music ? _parts.activeMusic : _parts.inactiveMusic);
    SetIcon(_parts.vibroButton, vibro ? _parts.activeVibro : _parts.inactiveVibro);
}

void SettingsScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    ShowSettings();
}

void SettingsScreen::OnDestroy() {
    // The ids in _wires are the only means of taking these handlers off buttons that outlive the
    // screen.
    for (const Wire& w : _wires)
        if (auto* b = w.button.Get()) b->onClick.Remove(w.id);
}

void SettingsScreen::SetIcon(const engine::Ref<engine::ui::Button>& button, const Sprite& sprite) {
    if (engine::ui::Button* b = button.Get())
        if (auto* image = b->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
}

void SettingsScreen::SetSoundState(bool isActive, const Sprite& icon) {
    GameSettings::Audio::SetSound(isActive);
    SetIcon(_parts.soundButton, icon);
}

void SettingsScreen::SetMusicState(bool isActive, const Sprite& icon) {
    GameSettings::Audio::SetMusic(isActive);
    SetIcon(_parts.musicButton, icon);
}

void SettingsScreen::SetVibroState(bool isActive, const Sprite& icon) {
    GameSettings::System::SetVibration(isActive);
    SetIcon(_parts.vibroButton, icon);
}

}  // namespace game::screens
