// The vibration test screen and its look.
#include "game/screens/dev/vibration_screen.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "game/foundation/haptics/vibration.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/dev/dev_kit.h"
#include "game/screens/look/ui_kit.h"
#include "game/services/application_lifetime_ads.h"

namespace game::screens {

namespace {
using engine::GameObject;
using engine::Vector2;
using foundation::Vibration;

// Builds and runs a screen for trying vibration presets and custom patterns. Build lays out the
// widgets and hands them to the component, whose Awake connects them. Each of the two editors
// keeps a list of numbers: its slider rewrites the last one, plus appends, minus removes, and the
// text field is then rebuilt from the list. Typing clears the list instead of being parsed into
// it, so Play reads the text of the fields and not the lists.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}
}  // namespace

// With n = 10, 47 leaves 7, which is above 5, so the result is 47 - 7 + 10 = 50; 45 leaves exactly
// 5 and becomes 40. Meant for values from zero up, as the sliders give, and n must not be zero.
float VibrationScreen::Round(float v, float n) {
    const float r = std::fmod(v, n);
    return r > n / 2 ? v - r + n : v - r;
}

// Rewriting the last entry keeps a drag, which reports many values, down to one entry. On an empty
// list the first value creates that entry.
void VibrationScreen::SetLast(std::vector<float>& list, float v) {
    if (list.empty())
        list.push_back(v);
    else
        list.back() = v;
}

std::string VibrationScreen::ToString(const std::vector<float>& list) {
    std::string text;
    for (float v : list) text += fmt::format("{} ", v);
    return text;
}

bool VibrationScreen::CheckPattern(const std::string& patternText, const std::string& amplitudeText,
                                   std::string& message) {
    const std::vector<std::string> durations = SplitAtSpaces(patternText);
    std::vector<int64_t> pattern(durations.size());
    // The whole pattern is tried first, into a vector already sized to one number per part.
    if (durations.empty() || !Vibration::Android::TryParsePattern(durations, pattern)) {
        // Parsing the parts one at a time serves to find the first bad one and quote it. With no
        // parts the loop does nothing and the general message below is given.
        for (const std::string& part : durations) {
            std::vector<int64_t> one(1);
            if (!Vibration::Android::TryParsePattern({part}, one)) {
                message = fmt::format("\"{}\" is not a duration in milliseconds", part);
                return false;
            }
        }
        message = "Type at least one duration";
        return false;
    }
    // Amplitudes are optional: blank text has no parts and passes.
    for (const std::string& part : SplitAtSpaces(amplitudeText)) {
        std::vector<int> one(1);
        if (!Vibration::Android::TryParseAmplitudes({part}, one)) {
            message = fmt::format("\"{}\" is not an amplitude", part);
            return false;
        }
    }
    // Play displays the message on success too, so clearing it removes an earlier error from the
    // screen.
    message.clear();
    return true;
}

// Connects one editor's slider, buttons and text field to its list. The Editor passed in lasts
// just for the call, so the handlers copy what they need. The list pointer leads into this
// component, which is why they test self before touching it.
void VibrationScreen::Wire(const Editor& editor, const engine::Ref<AnimatedButton>& plus,
                           const engine::Ref<AnimatedButton>& minus) {
    engine::Ref<VibrationScreen> self(this);
    std::vector<float>* parts = editor.parts;
    const float step = editor.step;
    engine::Ref<DevTextField> text = editor.text;
    engine::Ref<DevSlider> slider = editor.slider;
    // Must not raise Edited: the handler at the end of this method would clear the list that the
    // text was just made from.
    auto refresh = [text, parts] {
        if (DevTextField* t = text.Get()) t->SetTextWithoutNotify(ToString(*parts));
    };
    if (DevSlider* s = slider.Get())
        s->Changed += [self, parts, step, refresh](float v) {
            if (!self) return;
            SetLast(*parts, Round(v, step));
            refresh();
        };
    if (AnimatedButton* b = plus.Get())
        b->onClick += [self, parts, step, slider, refresh] {
            if (!self) return;
            // The new entry starts at the slider's rounded position, for example 120 for a slider
            // at 123 with step 10, or at 0 without a slider.
            parts->push_back(Round(slider ? slider->Value() : 0, step));
            refresh();
        };
    if (AnimatedButton* b = minus.Get())
        b->onClick += [self, parts, refresh] {
            // The last remaining entry stays, so minus cannot empty the list.
            if (!self || parts->size() <= 1) return;
            parts->pop_back();
            refresh();
        };
    // After typing, the next slider move or plus starts a new list and replaces the typed text:
    // with "100 200" typed, moving the slider to 300 leaves 300 alone.
    if (DevTextField* t = text.Get())
        t->Edited += [self, parts](const std::string&) {
            if (self) parts->clear();
        };
}

void VibrationScreen::Awake() {
    // Durations move in steps of 10 and amplitudes in steps of 5. Both slider maximums, 1000 and
    // 255, are multiples of their step, so rounding can still reach them.
    Wire({_def.patter, _def.patternSlider, &_patternParts, 10}, _def.patternPlus, _def.patternMinus);
    Wire({_def.amplitude, _def.amplitudeSlider, &_amplitudeParts, 5}, _def.amplitudePlus,
         _def.amplitudeMinus);
    engine::Ref<VibrationScreen> self(this);
    if (AnimatedButton* b = _def.play.Get())
        b->onClick += [self] {
            if (self) self->Play();
        };
    if (AnimatedButton* b = _def.close.Get())
        b->onClick += [self] {
            if (self) self->Hide();
        };
    const auto presets = Vibration::Default::GetFunctionsData();
    // Stops at the shorter of the two lists: a preset without a button is left out, and a spare
    // button keeps its first label and gets no handler here.
    for (size_t i = 0; i < presets.size() && i < _def.defaultVibration.size(); ++i) {
        AnimatedButton* button = _def.defaultVibration[i].Get();
        if (!button) continue;
        if (auto* label = button->GetGameObject().GetComponentInChildren<engine::ui::Text>())
            label->SetText(presets[i].first);
        button->onClick += presets[i].second;
    }
}

void VibrationScreen::Update() {
    if (_def.developmentBuild && DevKit::OpenRequested()) Show();
}

// Pairs with Hide, which turns the ads back on; leaving the screen by another way would keep them
// off.
void VibrationScreen::Show() {
    if (engine::ui::Canvas* canvas = _def.canvas.Get()) canvas->SetEnabled(true);
    services::ApplicationLifetimeAds::SetActive(false);
}

// Also stops a custom pattern that is still running, so that it does not outlast the screen.
void VibrationScreen::Hide() {
    if (engine::ui::Canvas* canvas = _def.canvas.Get()) canvas->SetEnabled(false);
    Vibration::Android::StopVibro();
    services::ApplicationLifetimeAds::SetActive(true);
}

bool VibrationScreen::IsShown() const {
    const engine::ui::Canvas* canvas = _def.canvas.Get();
    return canvas && canvas->Enabled();
}

// A missing field reads as empty text. A missing or blank pattern therefore ends in a message
// rather than a vibration.
void VibrationScreen::Play() {
    const std::string pattern = _def.patter ? _def.patter->Text() : std::string();
    const std::string amplitude = _def.amplitude ? _def.amplitude->Text() : std::string();
    std::string message;
    if (CheckPattern(pattern, amplitude, message)) Vibration::Android::Vibrate(pattern, amplitude, "");
    SetMessage(message);
}

void VibrationScreen::SetMessage(const std::string& text) {
    if (engine::ui::Text* m = _def.message.Get()) m->SetText(text);
}

namespace {

// The handle is anchored to the left middle of the track with a centred pivot and no offset.
// DevSlider moves just the anchors, so the handle's centre sits exactly at the value's share, and
// half of it overhangs the track at either end.
DevSlider* Slider(const std::string& name, engine::Transform& parent, Vector2 at, float maxValue) {
    GameObject* track = UiKit::Centered(name, parent, at, {600, 40});
    UiKit::AddImage(*track, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 18, 2));
    GameObject* handle =
        UiKit::Node("Handle", track->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 56});
    UiKit::AddImage(*handle, ScreenArt::Disc(ScreenStyle::kGoldText, ScreenStyle::kPanelBorder));
    return track->AddComponent<DevSlider>(DevSlider::Def{
        .minValue = 0, .maxValue = maxValue, .handle = handle->GetComponent<engine::ui::RectNode>()});
}

}  // namespace

VibrationScreen* VibrationScreenLook::Build() {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("VibrationScreen", kSortingOrder);
    engine::Transform& root = canvas->GetTransform();
    UiKit::AddImage(*UiKit::Fill("Dim", root), nullptr, ScreenStyle::kDim);
    GameObject* window = UiKit::Centered("Window", root, {0, 0}, {680, 1200});
    UiKit::AddImage(*window, ScreenArt::Panel(ScreenStyle::kPanel, ScreenStyle::kPanelBorder));
    engine::Transform& w = window->GetTransform();
    UiKit::AddLabel(*UiKit::Centered("Title", w, {0, 540}, {520, 70}), "Vibration", ScreenStyle::kTitleSize);

    VibrationScreen::Def def;
    def.canvas = canvas;
    def.close = UiKit::MakeCloseButton(w);
    for (int i = 0; i < 9; ++i) {
        // Fills three columns 210 apart and three rows 90 apart, row by row: i = 5 is column 2 of
        // row 1, at x = 210 and y = 350.
        const float x = -210.0f + 210.0f * static_cast<float>(i % 3);
        const float y = 440.0f - 90.0f * static_cast<float>(i / 3);
        def.defaultVibration.emplace_back(
            DevKit::Button("Preset", w, {x, y}, {200, 76}, ScreenStyle::kBoosterNormal));
    }
    UiKit::AddLabel(*UiKit::Centered("PatternTitle", w, {0, 150}, {600, 50}), "Pattern (ms)",
                    ScreenStyle::kBodySize);
    def.patter = DevKit::Field("Pattern", w, {-70, 85}, {460, 70}, "e.g. 100 200 100");
    def.patternMinus = DevKit::Button("-", w, {210, 85}, {80, 70}, ScreenStyle::kRed);
    def.patternPlus = DevKit::Button("+", w, {290, 85}, {80, 70}, ScreenStyle::kGreen);
    def.patternSlider = Slider("PatternSlider", w, {0, 15}, 1000);
    UiKit::AddLabel(*UiKit::Centered("AmplitudeTitle", w, {0, -70}, {600, 50}), "Amplitudes (0-255)",
                    ScreenStyle::kBodySize);
    def.amplitude = DevKit::Field("Amplitude", w, {-70, -135}, {460, 70}, "e.g. 255 128");
    def.amplitudeMinus = DevKit::Button("-", w, {210, -135}, {80, 70}, ScreenStyle::kRed);
    def.amplitudePlus = DevKit::Button("+", w, {290, -135}, {80, 70}, ScreenStyle::kGreen);
    def.amplitudeSlider = Slider("AmplitudeSlider", w, {0, -205}, 255);
    def.play = DevKit::Button("Play pattern", w, {0, -310}, {400, 84}, ScreenStyle::kOrange);
    def.message = UiKit::AddLabel(*UiKit::Centered("Message", w, {0, -400}, {600, 60}), "",
                                  ScreenStyle::kSmallSize, false, ScreenStyle::kRed);

    // The controller has its own object, apart from the canvas. Hiding disables the canvas alone,
    // and Update can go on watching for the request to open.
    GameObject* screenGo = GameObject::Create("VibrationScreenController");
    VibrationScreen* screen = screenGo->AddComponent<VibrationScreen>(std::move(def));
    // The screen starts hidden, with the ads untouched, until Show is called.
    canvas->SetEnabled(false);
    return screen;
}

}  // namespace game::screens
