// Building the booster row and dialog.
#include "game/screens/boosters/booster_looks.h"

#include "engine/anim/animator.h"
#include "engine/ui/stack_layout.h"
#include "game/meta/icons.h"
#include "game/screens/look/notice_look.h"
#include "game/screens/look/notify_pulse.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/views/object_active_visibility.h"

namespace game::screens {

using engine::GameObject;
using engine::Vector2;

namespace {

// Builds the booster row, its buttons and the purchase dialog in code as trees of nodes. In each
// builder the nodes and components come first, and the pointers to them are then handed to the
// view or screen that will drive them. The panel gets no ready buttons, only its container and the
// shared template that makes one per call. Pictures and texts left empty here belong to parts
// passed on to those views.
GameObject* BuildButton(engine::Transform* parent) {
    GameObject* root = UiKit::Centered("BoosterButton", *parent, {0, 0}, BoosterLooks::kButtonSize);
    auto* background =
        UiKit::AddImage(*root, ScreenArt::Panel(ScreenStyle::kBoosterNormal, {0.55f, 0.65f, 1, 1}, 24, 4));
    AnimatedButton* button = UiKit::MakePressable(*root);
    auto* animator = root->AddComponent<engine::anim::Animator>();

    GameObject* iconGo = UiKit::Centered("Icon", root->GetTransform(), {0, 2}, {84, 84});
    auto* icon = UiKit::AddImage(*iconGo, nullptr);
    // The images laid over the button opt out of raycasts, which leaves pointer hits to the
    // background.
    icon->SetRaycastTarget(false);
    root->AddComponent<NotifyPulse>()->Set(*animator, *iconGo);

    GameObject* progressGo = UiKit::Centered("Progress", root->GetTransform(), {0, 0}, {104, 104});
    // A white disc under a half-transparent black tint makes a shade. Filled radially from the
    // top, it covers a quarter of the circle at a fill of 0.25. It starts disabled.
    auto* progress =
        UiKit::AddImage(*progressGo, ScreenArt::Disc({1, 1, 1, 1}, {1, 1, 1, 1}), {0, 0, 0, 0.5f});
    progress->SetType(engine::ui::Image::Type::Filled);
    progress->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    progress->SetFillOrigin(engine::ui::Image::RadialTop);
    progress->SetRaycastTarget(false);
    progress->SetEnabled(false);

    // Anchored to the top right corner with its centre 10 units inside both edges. Half its size
    // is 23, so the badge sticks out 13 units beyond the button.
    GameObject* badge =
        UiKit::Node("CountBack", root->GetTransform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {46, 46});
    auto* countBack = UiKit::AddImage(*badge, nullptr);
    countBack->SetRaycastTarget(false);
    GameObject* countGo = UiKit::Fill("Count", badge->GetTransform());
    auto* count = UiKit::AddLabel(*countGo, "", ScreenStyle::kSmallSize, true);
    // The plus shares the badge with the count. Its image is not kept in a variable, so the view's
    // parts fetch it from the node again.
    GameObject* plusGo = UiKit::Centered("Plus", badge->GetTransform(), {0, 0}, {24, 24});
    UiKit::AddImage(*plusGo, ScreenArt::Icon("Plus"))->SetRaycastTarget(false);

    // Stretched along the bottom edge and 12 units narrower than the button. With a height of 38
    // and its centre 4 above the edge, it hangs 15 units below.
    GameObject* lock =
        UiKit::Node("UnlockLevel", root->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 4}, {-12, 38});
    UiKit::AddImage(*lock, ScreenArt::Panel({0.1f, 0.11f, 0.16f, 0.92f}, {0.1f, 0.11f, 0.16f, 0.92f}, 14, 0))
        ->SetRaycastTarget(false);
    GameObject* lockTextGo = UiKit::Fill("Level", lock->GetTransform());
    auto* lockText = UiKit::AddLabel(*lockTextGo, "", 24, true, ScreenStyle::kGoldText);
    lock->SetActive(false);

    // As large as Icon but a node of its own, so it can move without disturbing the icon in the
    // button.
    GameObject* flyingGo = UiKit::Centered("FlyingIcon", root->GetTransform(), {0, 0}, {84, 84});
    auto* flying = UiKit::AddImage(*flyingGo, nullptr);
    flying->SetRaycastTarget(false);
    flying->SetEnabled(false);

    auto* view = root->AddComponent<BoosterView>();
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    // Designated initialisers must follow the order in which the fields are declared, and a field
    // left out compiles without an error, so a new part has to be added here too.
    view->SetParts(
        {.background = background,
         .icon = icon,
         .flyingIcon = flying,
         .progress = progress,
         .plus = plusGo->GetComponent<engine::ui::Image>(),
         .countBack = countBack,
         .count = count,
         .button = button,
         .animator = animator,
         .unlockLevel = lock,
         .unlockLevelInfo = lockText},
        {.normalCountBack = ScreenArt::Disc(ScreenStyle::kCountNormal, {1, 1, 1, 1}),
         .unavailableCountBack = ScreenArt::Disc(ScreenStyle::kCountUnavailable, {1, 1, 1, 1}),
         .normalBackground = ScreenArt::Panel(ScreenStyle::kBoosterNormal, {0.55f, 0.65f, 1, 1}, 24, 4),
         .unavailableBackground =
             ScreenArt::Panel(ScreenStyle::kBoosterUnavailable, {0.5f, 0.52f, 0.6f, 1}, 24, 4),
         .lockedIcon = ScreenArt::Icon("Lock")});
    return root;
}

}  // namespace

foundation::TemplatePtr BoosterLooks::ButtonTemplate() {
    // Made on the first call and shared by later ones. The template holds no button itself: each
    // run of its function builds a new tree.
    static const foundation::TemplatePtr button = std::make_shared<engine::assets::ObjectTemplate>(
        engine::assets::ObjectTemplate{kButtonAddress, {}, [](engine::Transform* parent) {
                                           // BuildButton needs a parent to attach to, so without
                                           // one the result is null.
                                           return parent ? BuildButton(parent) : nullptr;
                                       }});
    return button;
}

BoostersPanelView* BoosterLooks::BuildPanel(engine::Transform& parent) {
    // Spans the parent's full width, 150 units high, with its lower edge 36 units above the
    // parent's.
    GameObject* root = UiKit::Node("BoostersPanel", parent, {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {0, 150});
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // The panel starts fully transparent; its view receives this group to change that.
    group->SetAlpha(0);
    // A child of its own for the row, so the layout arranges only what is put into this container.
    GameObject* buttons = UiKit::Fill("Buttons", root->GetTransform());
    auto* row = buttons->AddComponent<engine::ui::StackLayout>();
    row->SetDirection(engine::ui::StackLayout::Direction::Horizontal);
    // The gap lies between neighbours: three buttons take two gaps, 28 units in all.
    row->SetSpacing(14);
    row->SetChildAlignment({0.5f, 0.5f});
    auto* panel = root->AddComponent<BoostersPanelView>();
    panel->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    panel->SetDef({.canvasGroup = group,
                   .buttonsContainer = buttons->GetComponent<engine::ui::RectNode>(),
                   .buttonTemplate = ButtonTemplate()});
    return panel;
}

BuyBoosterScreen* BoosterLooks::BuildBuyDialog(engine::Transform& parent) {
    UiKit::DialogParts parts;
    auto* screen = UiKit::MakeDialog<BuyBoosterScreen>("BuyBoosterScreen", parent, {600, 860}, "", parts);
    engine::Transform& w = parts.window->GetTransform();
    // Header and name are stacked from the window's top: the header covers 26 to 78 units below
    // it, and the name 80 to 152. A taller header would run into the name.
    GameObject* headerGo = UiKit::Node("Header", w, {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-80, 52});
    auto* header = UiKit::AddLabel(*headerGo, "", ScreenStyle::kHeadingSize, true, ScreenStyle::kGoldText);
    GameObject* nameGo = UiKit::Node("Name", w, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-120, 72});
    auto* name = UiKit::AddLabel(*nameGo, "", ScreenStyle::kTitleSize, true);

    // Shares its centre with the icon and leaves a rim of (250 - 180) / 2 = 35 units around it. A
    // change of position has to be made to both.
    GameObject* glow = UiKit::Centered("Glow", w, {0, 150}, {250, 250});
    UiKit::AddImage(*glow, ScreenArt::Disc(ScreenStyle::kInset, {0.3f, 0.36f, 0.6f, 1}))
        ->SetRaycastTarget(false);
    GameObject* iconGo = UiKit::Centered("Icon", w, {0, 150}, {180, 180});
    auto* icon = UiKit::AddImage(*iconGo, nullptr);
    icon->SetRaycastTarget(false);

    // Covers 20 above to 100 below the window's centre, just under the glow, which ends 25 above
    // it.
    GameObject* descriptionGo = UiKit::Centered("Description", w, {0, -40}, {520, 120});
    auto* description = UiKit::AddLabel(*descriptionGo, "", ScreenStyle::kBodySize, false,
                                        ScreenStyle::kMutedText, engine::render::TextAlignment::Center, true);

    // The two paid ways are stacked: this button spans -133 to -237 and the ad button -258 to
    // -362, which leaves 21 units between them.
    UiKit::ButtonParts pay = UiKit::MakeButton("PayGoldButton", w, {0, -185}, {460, 104},
                                               ScreenStyle::kOrange, "0", meta::Icons::Find("Gold"));
    UiKit::ButtonParts ads = UiKit::MakeButton("WatchAdsButton", w, {0, -310}, {460, 104}, ScreenStyle::kBlue,
                                               "Watch ad", ScreenArt::Icon("Ad"));
    // Spans -192 to -308 and so overlaps both buttons above. It is an alternative to them and must
    // not be visible together with them.
    UiKit::ButtonParts claim = UiKit::MakeButton("ClaimFreeButton", w, {0, -250}, {460, 116},
                                                 ScreenStyle::kGreen, "Claim", ScreenArt::Icon("Plus"));
    AnimatedButton* close = UiKit::MakeCloseButton(w);
    // The dialog therefore starts in its paid form, with the free claim hidden.
    claim.button->GetGameObject().SetActive(false);

    // Over the description while it shows: the rest of the dialog stays as it was.
    SimpleView* error =
        NoticeLook::BuildBanner("ErrorView", w, {0, -40}, "The ad did not finish. Try again!");
    // The price is the pay button's own label, so writing boosterPrice replaces the "0" it was
    // built with.
    screen->SetParts({.boosterIcon = icon,
                      .boosterName = name,
                      .boosterDescription = description,
                      .boosterPrice = pay.label,
                      .header = header,
                      .watchAdsButton = ads.button,
                      .payGoldButton = pay.button,
                      .claimFreeButton = claim.button,
                      .closeButton = close,
                      .errorView = error});
    return screen;
}

}  // namespace game::screens
