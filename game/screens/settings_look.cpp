// Building the settings dialog: three switches, continue, main menu and the privacy page.
#include "game/screens/settings_look.h"

#include "game/screens/look/ui_kit.h"

namespace game::screens {

namespace {

// A round switch: the disc behind, the button whose own image is the state's icon, the name under it.
engine::ui::Button* Toggle(engine::Transform& parent, const std::string& name, float x) {
    // Assembles the settings dialog and hands its controls to SettingsScreen. Build makes the
    // window, adds three switches through Toggle, then the wide buttons and the close button, and
    // finally passes them all to SetParts together with the on and off icons. No setting is read
    // or changed here.
    engine::GameObject* root = UiKit::Centered(name + "Toggle", parent, {x, 150}, {170, 200});
    engine::GameObject* back = UiKit::Centered("Back", root->GetTransform(), {0, 26}, {136, 136});
    // The disc is wider than the button, 136 against 100, and takes no taps itself.
    UiKit::AddImage(*back, ScreenArt::Disc(ScreenStyle::kBlue, {0.62f, 0.7f, 1, 1}))->SetRaycastTarget(false);
    engine::GameObject* button = UiKit::Centered(name + "Button", root->GetTransform(), {0, 26}, {100, 100});
    // Has no sprite yet, as the icon depends on the switch's state; SetParts receives both icons
    // for each switch.
    auto* icon = UiKit::AddImage(*button, nullptr);
    icon->SetPreserveAspect(true);
    AnimatedButton* pressable = UiKit::MakePressable(*button);
    engine::GameObject* label =
        UiKit::Node("Label", root->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 44});
    UiKit::AddLabel(*label, name, ScreenStyle::kSmallSize, true, ScreenStyle::kMutedText);
    return pressable;
}

}  // namespace

SettingsScreen* SettingsLook::Build(engine::Transform& parent) {
    UiKit::DialogParts parts;
    auto* screen = UiKit::MakeDialog<SettingsScreen>("SettingsScreen", parent, {620, 820}, "Settings", parts);
    engine::Transform& w = parts.window->GetTransform();
    // Columns 170 wide at a step of 190 leave gaps of 20. The outer edges lie at 190 + 85 = 275,
    // inside the window's half width of 310.
    engine::ui::Button* sound = Toggle(w, "Sound", -190);
    engine::ui::Button* music = Toggle(w, "Music", 0);
    engine::ui::Button* vibration = Toggle(w, "Vibration", 190);
    // Buttons 104 high at a step of 120 leave 16 between this one and the next.
    UiKit::ButtonParts next = UiKit::MakeButton("ContinueButton", w, {0, -60}, {460, 104},
                                                ScreenStyle::kGreen, "Continue", ScreenArt::Icon("Play"));
    // Labelled "Main menu", but its object name and its slot in SetParts both say restart, so look
    // for it under that name.
    UiKit::ButtonParts menu = UiKit::MakeButton("RestartButton", w, {0, -180}, {460, 104}, ScreenStyle::kBlue,
                                                "Main menu", ScreenArt::Icon("Home"));
    UiKit::ButtonParts privacy =
        UiKit::MakeButton("PrivacyPolicyButton", w, {0, -300}, {400, 84}, ScreenStyle::kGray,
                          "Privacy policy", ScreenArt::Icon("Privacy"));
    privacy.label->SetFontSize(ScreenStyle::kSmallSize);
    AnimatedButton* close = UiKit::MakeCloseButton(w);
    // Comes last because it needs every button made above; next and menu fill the continue and
    // restart slots.
    screen->SetParts({.activeSound = ScreenArt::Icon("SoundOn"),
                      .inactiveSound = ScreenArt::Icon("SoundOff"),
                      .activeMusic = ScreenArt::Icon("MusicOn"),
                      .inactiveMusic = ScreenArt::Icon("MusicOff"),
                      .activeVibro = ScreenArt::Icon("VibrationOn"),
                      .inactiveVibro = ScreenArt::Icon("VibrationOff"),
                      .soundButton = sound,
                      .musicButton = music,
                      .vibroButton = vibration,
                      .continueButton = next.button,
                      .restartButton = menu.button,
                      .closeButton = close,
                      .privacyPolicyButton = privacy.button});
    return screen;
}

}  // namespace game::screens
