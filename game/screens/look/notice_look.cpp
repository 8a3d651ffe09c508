// Notice dialogs and banners.
#include "game/screens/look/notice_look.h"

#include "engine/ui/canvas_group.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/views/show_timer.h"

namespace game::screens {

// Assembles two ready-made notices from the kit's parts and returns their views still hidden. The
// dialog takes its frame and visibility wiring from MakeDialog and adds a message and a button
// that hides it. The banner has no frame, so its canvas group, visibility component, view and
// timer are wired here by hand, each one handed to the next.
SimpleView* NoticeLook::BuildDialog(const std::string& name, engine::Transform& parent,
                                    const std::string& title, const std::string& message) {
    UiKit::DialogParts parts;
    SimpleView* view = UiKit::MakeDialog<SimpleView>(name, parent, {560, 460}, title, parts);
    engine::GameObject* text = UiKit::Centered("Message", parts.window->GetTransform(), {0, 30}, {480, 160});
    UiKit::AddLabel(*text, message, ScreenStyle::kBodySize, false, ScreenStyle::kMutedText,
                    engine::render::TextAlignment::Center, true);
    UiKit::ButtonParts ok = UiKit::MakeButton("OkButton", parts.window->GetTransform(), {0, -150}, {320, 100},
                                              ScreenStyle::kGreen, "OK");
    // The handler keeps a Ref and tests it before use, because the button's callback list may
    // outlive the view.
    engine::Ref<SimpleView> self(view);
    ok.button->onClick += [self] {
        if (self) self->Hide();
    };
    return view;
}

SimpleView* NoticeLook::BuildBanner(const std::string& name, engine::Transform& parent,
                                    engine::Vector2 position, const std::string& message) {
    engine::GameObject* go = UiKit::Centered(name, parent, position, {540, 84});
    UiKit::AddImage(*go, ScreenArt::Panel(ScreenStyle::kRed, {1, 1, 1, 0.6f}, 20, 3));
    // The text stretches with the banner and is 32 narrower and 12 lower than it: 540 by 84 leaves
    // 508 by 72, a margin of 16 at the sides and 6 above and below.
    engine::GameObject* text =
        UiKit::Node("Text", go->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -12});
    UiKit::AddLabel(*text, message, ScreenStyle::kSmallSize, true);
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    auto* visibility = go->AddComponent<AnimatedCanvasGroupVisibility>();
    visibility->SetCanvasGroup(group);
    // Starts invisible and lets pointers through, so an unshown banner does not block what lies
    // under it.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* view = go->AddComponent<SimpleView>();
    view->SetVisibilityComponent(visibility);
    go->AddComponent<ShowTimer>()->SetView(*view);
    return view;
}

}  // namespace game::screens
