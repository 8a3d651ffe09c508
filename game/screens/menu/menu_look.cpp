// Building the main menu.
#include "game/screens/menu/menu_look.h"

#include <cmath>

#include "engine/render/texture_painter.h"
#include "engine/ui/rect_node.h"
#include "game/components/camera_components.h"
#include "game/play/main_menu_controller.h"
#include "game/play/main_menu_input_panel.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/look/flying_particle_look.h"
#include "game/screens/look/notice_look.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/map/map_look.h"
#include "game/screens/shop/shop_look.h"
#include "game/screens/wheel/wheel_look.h"

namespace game::screens {

namespace {

using engine::GameObject;
using engine::Vector2;
using TP = engine::render::TexturePainter;

// Assembles the main menu's object tree in one pass. Inject takes four shared objects from the
// injector and hands them to Build, which sets up the camera and map first, then the canvas with
// its buttons and counter, then the dialogs, and last the components and back-key handlers that
// refer to them. The camera, controller and input panel come from SetDef, which therefore has to
// run before Build. The results are kept in _menu, _map, _coins and _offers, which the accessors
// read and which stay empty until a build succeeds.
constexpr float kPi = 3.14159265358979f;
// 1280 / 100 is 12.8 units of full height; the orthographic size runs from the centre to the edge,
// so it takes half of that.
constexpr float kMapHalfHeight = 6.4f;  // world units: 720 × 1280 at 100 pixels a unit

Sprite WheelIcon() {
    static const Sprite icon = TP::MakeSpritePaintedOnUse(100, 100, [](engine::render::Texture& t) {
        TP::FillCircle(t, {50, 52}, 44, {1, 1, 1, 1});
        // Eight wedges of 45 degrees fill the circle. Their colours alternate by parity, and since
        // eight is even the last wedge also differs from the first.
        for (int i = 0; i < 8; ++i) {
            // Starts at the hub; the loop adds five rim points, 11.25 degrees apart, so the outer
            // edge looks round.
            std::vector<Vector2> wedge{{50, 52}};
            for (int k = 0; k <= 4; ++k) {
                const float a =
                    (45.0f * static_cast<float>(i) + 45.0f * static_cast<float>(k) / 4) * kPi / 180;
                // Angle 0 points straight up, as y grows downward: i = 0, k = 0 gives (50, 14),
                // and i = 2, k = 0 gives 90 degrees and (88, 52). Radius 38 inside the disc of 44
                // leaves a white rim 6 pixels wide.
                wedge.push_back({50 + std::sin(a) * 38, 52 - std::cos(a) * 38});
            }
            TP::FillPolygon(
                t, wedge,
                i % 2 ? engine::Color{0.86f, 0.3f, 0.45f, 1} : engine::Color{0.33f, 0.45f, 0.93f, 1});
        }
        TP::FillCircle(t, {50, 52}, 9, {1, 1, 1, 1});
        // The pointer is painted last because its tip at y = 20 reaches 6 pixels into the wedges,
        // which start at y = 14.
        TP::FillPolygon(t, {{40, 2}, {60, 2}, {50, 20}}, {1, 1, 1, 1});
    });
    return icon;
}

Sprite ShopIcon() {
    static const Sprite icon = TP::MakeSpritePaintedOnUse(100, 100, [](engine::render::Texture& t) {
        TP::Ring(t, {50, 38}, 18, 7, {1, 1, 1, 1});
        // Painted over the ring, whose centre is at this rectangle's top edge, so only the upper
        // half remains visible as the bag's handle.
        TP::FillRoundedRect(t, {16, 38, 68, 54}, 10, {1, 1, 1, 1});
        TP::FillCircle(t, {50, 64}, 9, {0.95f, 0.6f, 0.16f, 1});
    });
    return icon;
}

Sprite GiftIcon() {
    static const Sprite icon = TP::MakeSpritePaintedOnUse(100, 100, [](engine::render::Texture& t) {
        TP::FillRoundedRect(t, {14, 40, 72, 52}, 6, {1, 1, 1, 1});
        TP::FillRoundedRect(t, {8, 28, 84, 16}, 5, {1, 1, 1, 1});
        // The ribbon runs from the lid's top at y = 28 to the box's bottom at y = 92, so it has to
        // be painted after both.
        TP::FillRoundedRect(t, {45, 28, 10, 64}, 2, {0.86f, 0.3f, 0.32f, 1});
        TP::Ring(t, {38, 20}, 9, 5, {1, 1, 1, 1});
        TP::Ring(t, {62, 20}, 9, 5, {1, 1, 1, 1});
    });
    return icon;
}

// A square menu button: the icon above a line of text.
UiKit::ButtonParts SideButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 at,
                              engine::Color face, const Sprite& icon, const std::string& text) {
    // The caption is left empty here because the button gets its own icon and label below. Its
    // position is set below too, once the anchors are known.
    UiKit::ButtonParts parts = UiKit::MakeButton(name, parent, {0, 0}, {160, 170}, face, "");
    auto* node = parts.button->GetComponent<engine::ui::RectNode>();
    node->SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, the offset is measured from corner to matching corner:
    // anchor {1, 0} with {-28, 40} puts the button's lower right corner 28 left of and 40 above
    // the menu's.
    node->SetPivot(anchor);
    node->SetAnchoredPosition(at);
    GameObject* iconGo = UiKit::Centered("Icon", parts.button->GetTransform(), {0, 24}, {86, 86});
    parts.icon = UiKit::AddImage(*iconGo, icon);
    // Keeps the icon out of hit tests, so that a tap on it reaches the button.
    parts.icon->SetRaycastTarget(false);
    GameObject* labelGo =
        UiKit::Node("Label", parts.button->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-16, 42});
    // Replaces the label from MakeButton, so callers that keep parts.label for a timer write to
    // the visible text.
    parts.label = UiKit::AddLabel(*labelGo, text, ScreenStyle::kSmallSize, true);
    return parts;
}

}  // namespace

void MainMenuBuilder::Inject(engine::di::Injector& in) {
    std::shared_ptr<meta::ResourcesConfig> resources;
    std::shared_ptr<meta::ResourcesViewDataConfig> viewData;
    std::shared_ptr<meta::WheelOfLuckConfig> wheel;
    std::shared_ptr<meta::ResourcesController> controller;
    in(resources);
    in(viewData);
    in(wheel);
    in(controller);
    Build(resources, viewData, wheel, controller);
}

void MainMenuBuilder::Build(std::shared_ptr<meta::ResourcesConfig> resources,
                            std::shared_ptr<meta::ResourcesViewDataConfig> viewData,
                            std::shared_ptr<meta::WheelOfLuckConfig> wheelConfig,
                            std::shared_ptr<meta::ResourcesController> controller) {
    engine::render::Camera* camera = _def.camera.Get();
    // Without a camera nothing is built and a later call can still succeed; once _menu is set,
    // further calls do nothing.
    if (_menu || !camera) return;

    // The map: an orthographic camera whose width stays that of the portrait layout.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kMapHalfHeight);
    camera->SetBackgroundColor({0.13f, 0.2f, 0.3f, 1});
    camera->GetGameObject().AddComponent<components::CameraConstantWidth>();
    LevelsListView* map = MapLook::Build(*camera);
    // Changes a copy of the map's current Def and sets it back whole, so that the fields
    // MapLook::Build filled in are kept.
    LevelsListView::Def mapDef = map->GetDef();
    mapDef.input = _def.input;
    mapDef.controller = _def.controller;
    map->SetDef(std::move(mapDef));
    _map = map;

    engine::ui::Canvas* canvas = UiKit::MakeCanvas("MainMenuCanvas", 10);
    engine::Transform& root = canvas->GetTransform();
    GameObject* menuGo = UiKit::Fill("MainMenu", root);
    // The group sits on the menu's node and not on the canvas root, where the dialogs are
    // parented, so fading the menu leaves them alone.
    auto* group = menuGo->AddComponent<engine::ui::CanvasGroup>();
    engine::Transform& menu = menuGo->GetTransform();

    // The coin counter.
    GameObject* pill = UiKit::Node("CoinsCounter", menu, {0, 1}, {0, 1}, {0, 1}, {24, -24}, {240, 84});
    UiKit::AddImage(*pill, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 40, 3));
    GameObject* coinGo =
        UiKit::Node("Icon", pill->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {64, 64});
    auto* coinIcon = UiKit::AddImage(*coinGo, nullptr);
    // Stretched over the 240 × 84 pill less 98 × 16, the text is 142 wide and centred 34 right of
    // the middle. It spans x = 83 to 225 and so clears the icon, which ends at 74.
    GameObject* countGo =
        UiKit::Node("Count", pill->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {34, 0}, {-98, -16});
    auto* count = UiKit::AddLabel(*countGo, "0", ScreenStyle::kHeadingSize, true);

    UiKit::ButtonParts offersButton =
        SideButton("OffersButton", menu, {1, 1}, {-24, -24}, ScreenStyle::kRed, GiftIcon(), "00:00:00");
    UiKit::ButtonParts shop =
        SideButton("ShopButton", menu, {0, 0}, {28, 40}, ScreenStyle::kOrange, ShopIcon(), "Shop");
    UiKit::ButtonParts wheel = SideButton("WheelButton", menu, {1, 0}, {-28, 40}, ScreenStyle::kBlue,
                                          WheelIcon(), MainMenuUI::kFree);
    UiKit::ButtonParts play = UiKit::MakeButton("PlayButton", menu, {0, 0}, {320, 140}, ScreenStyle::kGreen,
                                                "Play", ScreenArt::Icon("Play"));
    auto* playNode = play.button->GetComponent<engine::ui::RectNode>();
    // Moves the button from the centre to the bottom edge, with its own bottom edge 52 above the
    // menu's.
    playNode->SetAnchors({0.5f, 0}, {0.5f, 0});
    playNode->SetPivot({0.5f, 0});
    playNode->SetAnchoredPosition({0, 52});
    play.label->SetFontSize(ScreenStyle::kTitleSize);

    // The dialogs over the menu.
    ShopScreen* shopScreen = ShopLook::BuildShop(root, viewData);
    OffersScreen* offers = ShopLook::BuildOffers(root, viewData);
    // As with the map, the existing parts are copied and extended: the menu's button and its label
    // are the only ones added from outside the dialog.
    OffersScreen::Parts offerParts = offers->GetParts();
    offerParts.externalButton = offersButton.button;
    offerParts.timerOnButton = offersButton.label;
    offers->SetParts(std::move(offerParts));
    _offers = offers;
    WheelOfLuckScreen* wheelScreen = WheelLook::Build(root, viewData);
    SimpleView* unavailable =
        NoticeLook::BuildDialog("UnavailableAdsScreen", root, "No ad right now",
                                "There is no ad to watch at the moment. Please try again later.");
    // The icon is looked up under the fixed key "Gold", and only after Has confirms the entry;
    // otherwise the particles get a null icon.
    foundation::FlyingUIParticle* particles = FlyingParticleLook::Build(
        root, viewData && viewData->Has("Gold") ? viewData->GetViewData("Gold").GetIconNow() : nullptr);

    auto* wheelController =
        GameObject::Create("WheelOfLuckController")->AddComponent<meta::WheelOfLuckController>();
    wheelController->SetDef({.config = wheelConfig, .viewDataConfig = viewData, .clock = nullptr});

    auto* ui = menuGo->AddComponent<MainMenuUI>();
    // SetDef wires the buttons and the screens' events, so the dialogs and the wheel's controller
    // have to exist by now.
    ui->SetDef({.canvasGroup = group,
                .playButton = play.button,
                .shopButton = shop.button,
                .wheelOfLuckButton = wheel.button,
                .shopScreen = shopScreen,
                .wheelTimerText = wheel.label,
                .wheelOfLuckScreen = wheelScreen,
                .unavailableAdsScreen = unavailable,
                .mainMenuController = _def.controller,
                .wheelOfLuckController = wheelController});
    _menu = ui;

    auto* coins = pill->AddComponent<MainMenuResourceView>();
    // Without a resources config the counter uses the "Gold" template. The attraction point is the
    // coin icon's node, and the camera and levels list are the map's, since the coins start from a
    // level's node there.
    coins->SetDef({.resource = resources ? resources->GetCoinsResource() : meta::ResourceTemplate("Gold"),
                   .attractionPoint = coinGo->GetComponent<engine::ui::RectNode>(),
                   .image = coinIcon,
                   .textCount = count,
                   .camera = camera,
                   .levelsList = map,
                   .viewDataConfig = viewData,
                   .config = resources,
                   .resourcesController = controller,
                   .particles = particles});
    _coins = coins;

    // Escape closes the top dialog; a turning wheel stays.
    auto* back = canvas->GetGameObject().AddComponent<BackKeyHandler>();
    // The handlers hold a Ref and test it before use, so a key press after a dialog is gone does
    // not touch a dead object.
    engine::Ref<ShopScreen> shopRef(shopScreen);
    back->Register(*shopScreen, [shopRef] {
        if (shopRef) shopRef->CloseClicked();
        return true;
    });
    engine::Ref<OffersScreen> offersRef(offers);
    back->Register(*offers, [offersRef] {
        if (offersRef) offersRef->Hide();
        return true;
    });
    engine::Ref<WheelOfLuckScreen> wheelRef(wheelScreen);
    back->Register(*wheelScreen, [wheelRef] {
        // Returns false without closing while the wheel turns, unlike the other handlers, which
        // return true each time.
        if (!wheelRef || wheelRef->IsSpinning()) return false;
        wheelRef->CloseClicked();
        return true;
    });
    engine::Ref<SimpleView> notice(unavailable);
    back->Register(*unavailable, [notice] {
        if (notice) notice->Hide();
        return true;
    });
}

}  // namespace game::screens
