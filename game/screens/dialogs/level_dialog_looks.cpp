// Building the level's dialogs.
#include "game/screens/dialogs/level_dialog_looks.h"

#include "engine/core/game_object.h"
#include "game/meta/icons.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/views/simple_view.h"

namespace game::screens {

using engine::GameObject;

namespace {

// Builds the win, lose and revive dialogs as trees of interface nodes under a given parent and
// returns their screen components. In each builder the kit first makes the dialog and fills in its
// window and title, then the contents are placed by offsets from the window's centre. SetParts
// comes last, because it attaches handlers to the finished widgets. The level titles and the
// revive price built here are starting texts that the screens replace when they are assigned data.
constexpr engine::Color kStarGold{1, 0.82f, 0.24f, 1};
// The slot's colour, seen until the gold star appears over it and again once that star is hidden.
constexpr engine::Color kStarEmpty{0.3f, 0.34f, 0.5f, 1};

// An empty slot with its star that pops in when shown.
ViewBase* Star(engine::Transform& parent, int index, float x, float y, float size) {
    // The slot is a node of its own, so it stays in view while the star inside it is shown and
    // hidden. The index serves just to name it.
    GameObject* slot = UiKit::Centered("StarSlot" + std::to_string(index), parent, {x, y}, {size, size});
    // The stars are decoration, so they are kept from catching taps.
    UiKit::AddImage(*slot, ScreenArt::Icon("Star"), kStarEmpty)->SetRaycastTarget(false);
    // Filling the slot keeps the gold star exactly over the empty one at either star size.
    GameObject* starGo = UiKit::Fill("Star", slot->GetTransform());
    UiKit::AddImage(*starGo, ScreenArt::Icon("Star"), kStarGold)->SetRaycastTarget(false);
    auto* group = starGo->AddComponent<engine::ui::CanvasGroup>();
    auto* visibility = starGo->AddComponent<AnimatedCanvasGroupVisibility>();
    visibility->SetCanvasGroup(group);
    visibility->SetScaleTarget(starGo);
    // Hiding takes a hundredth of a second, so it looks immediate. WinScreen hides the stars when
    // it receives its parts and when it closes, and a slow fade could still be seen at the next
    // opening.
    visibility->SetSettings({.showScale = 1.35f, .showDuration = 0.35f, .hideDuration = 0.01f});
    // Gives WinScreen something it can show and hide, with a Shown event on which it plays the
    // star's sound.
    auto* view = starGo->AddComponent<SimpleView>();
    view->SetVisibilityComponent(visibility);
    return view;
}

// The message box of the lose and revive dialogs. Its width of 520 leaves 50 on either side of
// their 620-wide windows.
engine::ui::Text* Body(engine::Transform& window, const std::string& text, float y) {
    GameObject* go = UiKit::Centered("Message", window, {0, y}, {520, 90});
    return UiKit::AddLabel(*go, text, ScreenStyle::kBodySize, false, ScreenStyle::kMutedText,
                           engine::render::TextAlignment::Center, true);
}

}  // namespace

WinScreen* LevelDialogLooks::BuildWin(engine::Transform& parent) {
    UiKit::DialogParts parts;
    // MakeDialog fills in parts, so the window and title can be read from it just after this call.
    auto* screen = UiKit::MakeDialog<WinScreen>("WinScreen", parent, {620, 800}, "Level 1", parts);
    engine::Transform& w = parts.window->GetTransform();
    GameObject* subtitle = UiKit::Centered("Subtitle", w, {0, 238}, {520, 50});
    UiKit::AddLabel(*subtitle, "Level complete!", ScreenStyle::kHeadingSize, true, ScreenStyle::kGoldText);
    // The order matters: WinScreen reveals stars from the front of this list, so a result of two
    // stars lights the left and the middle one.
    std::vector<engine::Ref<ViewBase>> stars;
    // The middle star stands higher and larger, as on a podium.
    stars.emplace_back(Star(w, 1, -160, 100, 130));
    stars.emplace_back(Star(w, 2, 0, 126, 160));
    stars.emplace_back(Star(w, 3, 160, 100, 130));
    GameObject* collected = UiKit::Centered("CollectedLabel", w, {0, -10}, {480, 40});
    UiKit::AddLabel(*collected, "Collected", ScreenStyle::kSmallSize, false, ScreenStyle::kMutedText);
    // Shows the share of collectables gathered, which WinScreen sets when it is assigned the
    // level's result.
    RectProgressBar* bar = LoadingLooks::BuildProgressBar(w, {0, -56}, {460, 36});
    // The two buttons are 104 high with centres 122 apart, which leaves a gap of 18; moving one
    // means moving the other.
    UiKit::ButtonParts next = UiKit::MakeButton("ContinueButton", w, {0, -170}, {460, 104},
                                                ScreenStyle::kGreen, "Continue", ScreenArt::Icon("Play"));
    UiKit::ButtonParts again =
        UiKit::MakeButton("RestartButton", w, {0, -292}, {460, 104}, ScreenStyle::kBlue, "Play again",
                          ScreenArt::Icon("Restart"));
    // SetParts also hides the stars and listens to them, so they must be complete by now.
    screen->SetParts({.levelNumber = parts.title,
                      .stars = std::move(stars),
                      .progress = bar,
                      .continueButton = next.button,
                      .restartButton = again.button});
    return screen;
}

LoseScreen* LevelDialogLooks::BuildLose(engine::Transform& parent) {
    UiKit::DialogParts parts;
    auto* screen = UiKit::MakeDialog<LoseScreen>("LoseScreen", parent, {620, 760}, "Level 1", parts);
    engine::Transform& w = parts.window->GetTransform();
    GameObject* subtitle = UiKit::Centered("Subtitle", w, {0, 218}, {520, 50});
    UiKit::AddLabel(*subtitle, "Level failed", ScreenStyle::kHeadingSize, true, ScreenStyle::kRed);
    // The long message needs the taller Body box; the window's layout leaves room for it between
    // the subtitle and the first button.
    Body(w, "Open the chest for a spin of the wheel, or try the level again.", 110);
    UiKit::ButtonParts chest =
        UiKit::MakeButton("OpenChestButton", w, {0, -30}, {460, 104}, ScreenStyle::kOrange, "Open chest",
                          meta::Icons::Find("Gold"));
    // The ad mark in the chest button's corner.
    GameObject* adMark = UiKit::Node("AdsIcon", chest.button->GetTransform(), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                     {-14, -10}, {58, 58});
    // The mark overlaps the chest button's corner, so neither its disc nor its icon may take the
    // taps meant for the button.
    UiKit::AddImage(*adMark, ScreenArt::Disc(ScreenStyle::kBlue, {1, 1, 1, 1}))->SetRaycastTarget(false);
    GameObject* adIcon = UiKit::Centered("Icon", adMark->GetTransform(), {0, 0}, {40, 40});
    UiKit::AddImage(*adIcon, ScreenArt::Icon("Ad"))->SetRaycastTarget(false);
    UiKit::ButtonParts again =
        UiKit::MakeButton("RestartButton", w, {0, -152}, {460, 104}, ScreenStyle::kGreen, "Try again",
                          ScreenArt::Icon("Restart"));
    AnimatedButton* close = UiKit::MakeCloseButton(w);
    // The whole mark is passed as adsIcon, so switching it off removes the disc together with the
    // icon inside it.
    screen->SetParts({.levelNumber = parts.title,
                      .continueButton = chest.button,
                      .restartButton = again.button,
                      .closeButton = close,
                      .adsIcon = adMark});
    return screen;
}

ReviveScreen* LevelDialogLooks::BuildRevive(engine::Transform& parent) {
    UiKit::DialogParts parts;
    auto* screen = UiKit::MakeDialog<ReviveScreen>("ReviveScreen", parent, {620, 760}, "Revive?", parts);
    engine::Transform& w = parts.window->GetTransform();
    Body(w, "Keep your progress and go on from where you fell.", 190);
    GameObject* well = UiKit::Centered("TimerWell", w, {0, 90}, {460, 36});
    UiKit::AddImage(*well, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 18, 3));
    // Anchored to all four sides of the well and 8 smaller in each direction, so a 460 by 36 well
    // holds a 452 by 28 bar with a rim of 4 around it.
    GameObject* timerGo =
        UiKit::Node("Timer", well->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
    engine::ui::Image* timer = UiKit::AddImage(*timerGo, nullptr, ScreenStyle::kOrange);
    // A filled image lets ReviveScreen shorten the bar through its fill amount alone, without
    // resizing the node. It starts full.
    timer->SetType(engine::ui::Image::Type::Filled);
    timer->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    timer->SetFillAmount(1);
    timer->SetRaycastTarget(false);
    UiKit::ButtonParts ads = UiKit::MakeButton("WatchAdsButton", w, {0, -30}, {460, 104}, ScreenStyle::kBlue,
                                               "Watch ad", ScreenArt::Icon("Ad"));
    UiKit::ButtonParts pay = UiKit::MakeButton("PayGoldButton", w, {0, -152}, {460, 104},
                                               ScreenStyle::kOrange, "0", meta::Icons::Find("Gold"));
    // This button does not close the dialog directly: ReviveScreen answers a tap by shortening the
    // countdown.
    UiKit::ButtonParts close =
        UiKit::MakeButton("CloseButton", w, {0, -268}, {300, 80}, ScreenStyle::kGray, "No thanks");
    close.label->SetFontSize(ScreenStyle::kSmallSize);
    // The pay button's own label serves as the price text, so the amount is written onto the
    // button.
    screen->SetParts({.timer = timer,
                      .watchAdsButton = ads.button,
                      .payGoldButton = pay.button,
                      .closeButton = close.button,
                      .revivePrice = pay.label});
    return screen;
}

}  // namespace game::screens
