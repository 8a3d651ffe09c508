// Building the game screen.
#include "game/screens/game/game_screen_look.h"

#include "engine/core/game_object.h"
#include "game/meta/icons.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/boosters/booster_looks.h"
#include "game/screens/boosters/boosters_input_handler.h"
#include "game/screens/dialogs/level_dialog_looks.h"
#include "game/screens/game/wheel_dialog.h"
#include "game/screens/hud/hud_widgets.h"
#include "game/screens/look/notice_look.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/settings_look.h"
#include "game/screens/views/object_active_visibility.h"
#include "game/screens/wheel/wheel_look.h"

namespace game::screens {

using engine::GameObject;
using engine::Vector2;

namespace {

// Adds a view of type T and an ObjectActiveVisibility to the same object and joins them, so that
// showing or hiding the view goes through that component. T needs a SetVisibilityComponent. Each
// call adds a new pair, so call it once for an object.
template <class T>
T* AsView(GameObject& go) {
    auto* view = go.AddComponent<T>();
    view->SetVisibilityComponent(go.AddComponent<ObjectActiveVisibility>());
    return view;
}

constexpr engine::Color kStarGold{1, 0.82f, 0.24f, 1};
constexpr engine::Color kStarEmpty{0.3f, 0.34f, 0.5f, 1};

}  // namespace

// Builds the top bar, the flying stars and the particle pool under root, and writes just the
// fields of def that belong to them. The canvas group, the dialogs and the boosters are left to
// the caller, which is why the gallery can use this without the rest of the game screen.
void GameScreenLook::BuildHud(engine::Transform& root, GameUI::Def& def) {
    GameObject* top = UiKit::Node("TopBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 230});

    // The coins counter in the top-left corner; the coins fly to its icon.
    GameObject* pill =
        UiKit::Node("CoinsView", top->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {24, -28}, {200, 76});
    // The display pieces are no raycast targets, so a touch on them is not caught here and can
    // reach what lies below. The settings button is the part of the bar that keeps its touches.
    UiKit::AddImage(*pill, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 36, 3))
        ->SetRaycastTarget(false);
    GameObject* icon =
        UiKit::Node("Icon", pill->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {60, 60});
    engine::ui::Image* coinIcon = UiKit::AddImage(*icon, meta::Icons::Find("Gold"));
    coinIcon->SetRaycastTarget(false);
    // The label stretches with the pill, 84 narrower and moved 32 to the right. In the 200 wide
    // pill it runs from 74 to 190, clear of the icon, which ends at 68.
    GameObject* countGo =
        UiKit::Node("Count", pill->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {32, 0}, {-84, -12});
    engine::ui::Text* count = UiKit::AddLabel(*countGo, "0", ScreenStyle::kHeadingSize, true);
    auto* coins = AsView<ResourceView>(*pill);

    // The level's number in the middle, the star slots and the progress under it.
    GameObject* levelGo =
        UiKit::Node("Level", top->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -26}, {280, 64});
    GameObject* captionGo =
        UiKit::Node("Caption", levelGo->GetTransform(), {0, 0}, {0.6f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiKit::AddLabel(*captionGo, "Level", ScreenStyle::kHeadingSize, true, ScreenStyle::kText,
                    engine::render::TextAlignment::Right);
    GameObject* numberGo = UiKit::Node("LevelNumber", levelGo->GetTransform(), {0.6f, 0}, {1, 1},
                                       {0.5f, 0.5f}, {6, 0}, {-12, 0});
    engine::ui::Text* level = UiKit::AddLabel(*numberGo, "1", ScreenStyle::kHeadingSize, true,
                                              ScreenStyle::kText, engine::render::TextAlignment::Left);
    GameObject* starsGo =
        UiKit::Node("StarsPanel", top->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -96}, {240, 70});
    auto* stars = AsView<StarsPanel>(*starsGo);
    StarsPanel::Def starsDef;
    // Each turn adds one entry to stars and one to flingStars, so the same index in both lists
    // means the same slot. The offset (i - 1) * 78 puts the slots at -78, 0 and 78; with stars 66
    // wide, 12 is left between neighbours.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot =
            UiKit::Node("StarSlot" + std::to_string(i + 1), starsGo->GetTransform(), {0.5f, 0.5f},
                        {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 78.0f, 0}, {66, 66});
        UiKit::AddImage(*slot, ScreenArt::Icon("Star"), kStarEmpty)->SetRaycastTarget(false);
        GameObject* fill = UiKit::Fill("Filled", slot->GetTransform());
        engine::ui::Image* filled = UiKit::AddImage(*fill, ScreenArt::Icon("Star"), kStarGold);
        filled->SetRaycastTarget(false);
        auto* star = AsView<StarView>(*slot);
        // The view gets the gold image as its icon, not the dim one beneath it, so the empty star
        // stays as the slot's background.
        star->SetIcon(filled);
        starsDef.stars.emplace_back(star);
        // The star that flies from the level to the slot.
        GameObject* fling = UiKit::Centered("FlyingStar" + std::to_string(i + 1), root, {0, 0}, {66, 66});
        UiKit::AddImage(*fling, ScreenArt::Icon("Star"), kStarGold)->SetRaycastTarget(false);
        starsDef.flingStars.emplace_back(fling->GetComponent<engine::ui::RectNode>());
    }
    stars->SetDef(std::move(starsDef));
    GameObject* barWell = UiKit::Node("LevelProgress", top->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                      {0, -176}, {300, 22});
    UiKit::AddImage(*barWell, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 11, 2))
        ->SetRaycastTarget(false);
    // Stretched to the well and 6 smaller each way, which leaves a rim of 3 on every side: 294 by
    // 16 inside 300 by 22.
    GameObject* barFill =
        UiKit::Node("Fill", barWell->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-6, -6});
    engine::ui::Image* fillImage = UiKit::AddImage(*barFill, nullptr, ScreenStyle::kGreen);
    // The bar grows by its fill amount while its rectangle keeps its size. It starts at 0, so it
    // looks empty until the progress view sets a value.
    fillImage->SetType(engine::ui::Image::Type::Filled);
    fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0);
    fillImage->SetRaycastTarget(false);
    auto* progress = AsView<LevelProgressView>(*barWell);
    progress->SetDef({.progress = fillImage});

    // Settings in the top-right corner.
    GameObject* settingsGo =
        UiKit::Node("SettingsButton", top->GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {84, 84});
    // This disc stays a raycast target because it is what the button is pressed by. The gear on
    // top is taken out, so that a touch on it falls to the disc.
    UiKit::AddImage(*settingsGo, ScreenArt::Disc(ScreenStyle::kBlue, {0.62f, 0.7f, 1, 1}));
    GameObject* gear = UiKit::Centered("Icon", settingsGo->GetTransform(), {0, 0}, {56, 56});
    UiKit::AddImage(*gear, ScreenArt::Icon("Settings"))->SetRaycastTarget(false);
    AnimatedButton* settings = UiKit::MakePressable(*settingsGo);

    GameObject* poolGo = UiKit::Fill("FlyingParticles", root);
    auto* pool = poolGo->AddComponent<FlyingParticlesPool>();
    // The coins view was added early, but its parts are set only now because the pool has to exist
    // first. The particles are drawn to the icon, not to the middle of the pill.
    coins->SetDef({.attractionPoint = icon->GetComponent<engine::ui::RectNode>(),
                   .image = coinIcon,
                   .textCount = count,
                   .pool = pool});
    def.levelNumber = level;
    def.coinsView = coins;
    def.starsPanel = stars;
    def.progressView = progress;
    def.particles = pool;
    def.settingsButton = settings;
}

// Builds the whole screen under one canvas and collects the parts in def, which goes to GameUI in
// one piece at the end. The returned component sits on the canvas's object and lives as long as
// that does.
GameUI* GameScreenLook::Build() {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("GameScreen", 10);
    GameObject* screenGo = UiKit::Fill("Screen", canvas->GetTransform());
    auto* group = screenGo->AddComponent<engine::ui::CanvasGroup>();
    engine::Transform& root = screenGo->GetTransform();
    GameUI::Def def;
    def.canvasGroup = group;
    BuildHud(root, def);
    BoostersPanelView* boosters = BoosterLooks::BuildPanel(root);
    BuyBoosterScreen* buy = BoosterLooks::BuildBuyDialog(root);
    def.winScreen = LevelDialogLooks::BuildWin(root);
    def.loseScreen = LevelDialogLooks::BuildLose(root);
    def.reviveScreen = LevelDialogLooks::BuildRevive(root);
    def.settingsScreen = SettingsLook::Build(root);
    // The spin after a level; the prizes' looks come with the scene's container.
    WheelOfLuckScreen* wheel = WheelLook::Build(root, nullptr);
    // The adapter sits on the wheel's own object, so the two share one lifetime. The game screen
    // gets the wheel through IWheelOfLuckDialog and does not depend on the concrete screen.
    auto* wheelDialog = wheel->GetGameObject().AddComponent<WheelDialog>();
    wheelDialog->SetScreen(wheel);
    def.wheelOfLuckScreen = engine::Ref<IWheelOfLuckDialog>(wheelDialog);
    SimpleView* unavailable =
        NoticeLook::BuildDialog("UnavailableAdsScreen", root, "No ad right now",
                                "There is no ad to watch at the moment. Please try again later.");
    auto* back = canvas->GetGameObject().AddComponent<BackKeyHandler>();
    engine::Ref<BuyBoosterScreen> dialog(buy);
    // Returns false while the dialog may not close, and otherwise leaves the closing to the
    // listeners of CloseClicked. This is the one dialog registered here; the handler goes out in
    // def.backKey, so its holder can register more.
    back->Register(*buy, [dialog] {
        if (!dialog || !dialog->CanClose()) return false;
        dialog->CloseClicked.Invoke();
        return true;
    });
    GameObject* handlerGo = GameObject::Create("BoostersInputHandler", &root);
    auto* input = handlerGo->AddComponent<BoostersInputHandler>();
    // Sets the scene parts alone. No services are injected in this function, unlike in the
    // gallery's booster row, so they must be supplied before the handler is put to use.
    input->SetDef({.uiRoot = canvas->GetComponent<engine::ui::RectNode>(),
                   .boostersPanel = boosters,
                   .buyBoosterScreen = buy,
                   .unavailableAdsScreen = unavailable});
    // The panel and the notice are the same objects the input handler has just been given, so the
    // game screen and the handler act on one set of views.
    def.boosters = boosters;
    def.boostersInputHandler = input;
    def.unavailableAdsScreen = unavailable;
    def.backKey = back;
    auto* ui = canvas->GetGameObject().AddComponent<GameUI>();
    // The def is moved from here, so nothing may read its fields after this line.
    ui->SetDef(std::move(def));
    return ui;
}

}  // namespace game::screens
