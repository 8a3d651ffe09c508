// The cheat menu and its panel.
#include "game/screens/dev/cheat_menu.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/play/camera_controller.h"
#include "game/play/levels_loader.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/dev/cheating_ads.h"
#include "game/screens/dev/dev_kit.h"
#include "game/screens/look/ui_kit.h"

namespace game::screens {

namespace {

using engine::GameObject;
using engine::Vector2;

// A whole number and nothing else (leading and trailing spaces allowed).
std::optional<int> ParseWholeNumber(const std::string& text) {
    // Only the span from the first to the last character that is not a space is parsed, so " 12 "
    // gives 12. Empty text and text of spaces alone give nothing.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that does not fit, so reaching the end is checked
    // too: "12a" stops at the "a" and is refused, as is "1 2". A number too large for an int is
    // reported through ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// An empty button reference drops the action, which lets a panel leave out buttons without a test
// at each call.
void OnClick(const engine::Ref<AnimatedButton>& button, std::function<void()> action) {
    if (AnimatedButton* b = button.Get()) b->onClick += std::move(action);
}

}  // namespace

// A click goes through SetIsOn, so listeners hear of it. The closing Refresh puts the starting
// state on the label, which may hold other text until then.
void DevToggle::Awake() {
    engine::Ref<DevToggle> self(this);
    OnClick(_def.button, [self] {
        if (self) self->SetIsOn(!self->_isOn);
    });
    Refresh();
}

// Updates the state and the label but raises no Changed, for showing a state that already holds
// elsewhere.
void DevToggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Refresh();
}

void DevToggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    Changed.Invoke(on);
}

void DevToggle::Refresh() {
    if (engine::ui::Text* label = _def.label.Get()) label->SetText(_def.name + (_isOn ? ": On" : ": Off"));
}

// Fills in only the loaders that the Def left empty, so a caller may supply one of its own and
// keep the levels loader for the other two.
CheatMenu::CheatMenu(Def def) : _def(std::move(def)) {
    if (!_def.load) _def.load = [](int index) { play::LevelsLoader::Load(index); };
    if (!_def.loadNext) _def.loadNext = [] { play::LevelsLoader::LoadNext(); };
    if (!_def.loadPrevious) _def.loadPrevious = [] { play::LevelsLoader::LoadPrevious(); };
}

// Replaces all three loaders with no fallback, so each must be callable: the handlers call them
// untested, and an empty std::function throws. The handlers read _def at the click, so new loaders
// also take effect after Awake.
void CheatMenu::SetLoaders(std::function<void(int index)> load, std::function<void()> next,
                           std::function<void()> previous) {
    _def.load = std::move(load);
    _def.loadNext = std::move(next);
    _def.loadPrevious = std::move(previous);
}

void CheatMenu::Inject(engine::di::Injector& in) {
    in(_camera);
}

void CheatMenu::Awake() {
    engine::Ref<CheatMenu> self(this);
    // Turns a member without parameters into a click handler that holds a reference to the menu,
    // so a click after the menu is destroyed does nothing.
    auto with = [self](void (CheatMenu::*action)()) {
        return [self, action] {
            if (CheatMenu* menu = self.Get()) (menu->*action)();
        };
    };
    OnClick(_def.close, with(&CheatMenu::Hide));
    for (auto& row : _def.boosterButtons)
        if (CheatBoosterButton* b = row.Get())
            b->ChangeClicked += [self](meta::BoosterID id, int count) {
                if (self) self->OnChangeBoosterClicked(id, count);
            };
    OnClick(_def.nextLevel, [self] {
        if (self) self->_def.loadNext();
    });
    OnClick(_def.prevLevel, [self] {
        if (self) self->_def.loadPrevious();
    });
    OnClick(_def.goToLevel, with(&CheatMenu::LoadLevelByNumber));
    OnClick(_def.godMode, with(&CheatMenu::SwitchGodMode));
    OnClick(_def.applyFOVButton, with(&CheatMenu::ApplyFOV));
    if (DevToggle* ads = _def.adsToggle.Get()) {
        // The cheat provider may already be on when this menu wakes, so the toggle takes its state
        // from there. Doing it without notification keeps this reading from switching the
        // provider.
        ads->SetIsOnWithoutNotify(CheatingAds::IsOn());
        ads->Changed += [](bool on) { CheatingAds::Switch(on); };
    }
    if (engine::ui::Text* text = _def.godModeText.Get()) text->SetText("Off");
}

void CheatMenu::Update() {
    if (_def.developmentBuild && DevKit::OpenRequested()) Show();
}

void CheatMenu::Show() {
    if (engine::ui::Canvas* canvas = _def.canvas.Get()) canvas->SetEnabled(true);
}

void CheatMenu::Hide() {
    // Only the canvas component is disabled. The menu sits on an object of its own, so its Update
    // goes on watching for the request to open the panel.
    if (engine::ui::Canvas* canvas = _def.canvas.Get()) canvas->SetEnabled(false);
}

bool CheatMenu::IsShown() const {
    const engine::ui::Canvas* canvas = _def.canvas.Get();
    return canvas && canvas->Enabled();
}

void CheatMenu::SwitchGodMode() {
    InfiniteReviveCheat* revive = _def.revive.Get();
    if (!revive) return;
    // The cheat holds the state, and the text and its colour are read back from it afterwards, so
    // god mode still switches when the text is absent.
    revive->SetGodMode(!revive->GodMode());
    if (engine::ui::Text* text = _def.godModeText.Get()) {
        text->SetText(revive->GodMode() ? "On" : "Off");
        text->SetColor(revive->GodMode() ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
    }
}

void CheatMenu::LoadLevelByNumber() {
    const DevTextField* field = _def.levelNumber.Get();
    if (!field) return;
    // The field counts levels from 1 while the loader takes an index from 0, so "5" loads index 4.
    // Text that is not a whole number loads nothing.
    if (std::optional<int> n = ParseWholeNumber(field->Text())) _def.load(*n - 1);
}

void CheatMenu::ApplyFOV() {
    const DevTextField* field = _def.fovInput.Get();
    play::CameraController* camera = _camera.Get();
    if (!field || !camera) return;
    // Whole degrees only: "60" is applied as 60.0, while "60.5" or an empty field leaves the
    // camera as it was.
    if (std::optional<int> fov = ParseWholeNumber(field->Text()))
        camera->SetDefaultFOV(static_cast<float>(*fov));
}

void CheatMenu::OnChangeBoosterClicked(meta::BoosterID id, int count) {
    BoostersCheat* boosters = _def.boosters.Get();
    if (!boosters) return;
    // Only the sign of the count matters, since one booster is added or removed per call. The rows
    // send 1 or -1; a count of 3 would still add one.
    if (count <= 0)
        boosters->RemoveBooster(id);
    else
        boosters->AddBooster(id);
}

CheatMenu* CheatMenuLook::Build(engine::Transform* parent) {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("CheatMenu", kSortingOrder);
    if (parent) canvas->GetTransform().SetParent(parent, false);
    engine::Transform& root = canvas->GetTransform();
    UiKit::AddImage(*UiKit::Fill("Dim", root), nullptr, ScreenStyle::kDim);
    GameObject* window = UiKit::Centered("Window", root, {0, 0}, {660, 1120});
    UiKit::AddImage(*window, ScreenArt::Panel(ScreenStyle::kPanel, ScreenStyle::kPanelBorder));
    engine::Transform& w = window->GetTransform();
    DevKit::Label("Cheats", w, {0, 500}, {500, 70}, ScreenStyle::kTitleSize);

    CheatMenu::Def def;
    def.canvas = canvas;
    def.close = UiKit::MakeCloseButton(w);
    def.prevLevel = DevKit::Button("Prev level", w, {-160, 400}, {290, 84});
    def.nextLevel = DevKit::Button("Next level", w, {160, 400}, {290, 84});
    def.levelNumber = DevKit::Field("LevelNumber", w, {-160, 300}, {290, 76}, "Level number");
    def.goToLevel = DevKit::Button("Go to level", w, {160, 300}, {290, 84});
    def.godMode = DevKit::Button("God mode", w, {-160, 200}, {290, 84}, ScreenStyle::kOrange);
    def.godModeText = DevKit::Label("Off", w, {160, 200}, {290, 76}, ScreenStyle::kHeadingSize);

    GameObject* cheats = GameObject::Create("Cheats", &root);
    def.revive = cheats->AddComponent<InfiniteReviveCheat>();
    def.boosters = cheats->AddComponent<BoostersCheat>();

    // Rows are 80 high and step down by 92, leaving gaps of 12: their centres lie at 100, 8, -84
    // and so on. Five rows end at -308, above the field of view controls centred at -390; a sixth
    // would reach -400 and overlap them.
    float y = 100;
    for (meta::BoosterID id : meta::BoosterIDs::All) {
        GameObject* row =
            UiKit::Centered(std::string("Booster ") + meta::BoosterIDs::Name(id), w, {0, y}, {600, 80});
        engine::Transform& r = row->GetTransform();
        engine::ui::Text* name = DevKit::Label("Name", r, {-140, 0}, {300, 70});
        AnimatedButton* remove = DevKit::Button("-", r, {110, 0}, {110, 74}, ScreenStyle::kRed);
        AnimatedButton* add = DevKit::Button("+", r, {240, 0}, {110, 74}, ScreenStyle::kGreen);
        def.boosterButtons.emplace_back(row->AddComponent<CheatBoosterButton>(CheatBoosterButton::Def{
            .boosterID = id, .addButton = add, .removeButton = remove, .name = name}));
        y -= 92;
    }
    def.fovInput = DevKit::Field("FOV", w, {-160, -390}, {290, 76}, "Degrees");
    def.applyFOVButton = DevKit::Button("Apply FOV", w, {160, -390}, {290, 84});
    AnimatedButton* adsButton = DevKit::Button("Cheat ads: Off", w, {0, -490}, {600, 84}, ScreenStyle::kGray);
    // The toggle shares the button's object and takes over the button's own caption as its label,
    // rewriting it from the name and the state.
    def.adsToggle = adsButton->GetGameObject().AddComponent<DevToggle>(
        DevToggle::Def{.button = adsButton,
                       .label = adsButton->GetGameObject().GetComponentInChildren<engine::ui::Text>(),
                       .name = "Cheat ads"});

    // The menu is created last because it takes the finished Def, and beside the canvas rather
    // than under it.
    GameObject* menuGo = GameObject::Create("CheatMenuController", parent);
    CheatMenu* menu = menuGo->AddComponent<CheatMenu>(std::move(def));
    canvas->SetEnabled(false);
    return menu;
}

}  // namespace game::screens
