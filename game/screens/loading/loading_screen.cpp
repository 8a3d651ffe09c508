// The start-up loading screen and the curtain between levels.
#include "game/screens/loading/loading_screen.h"

#include <fmt/format.h>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "engine/ui/rect_mask.h"
#include "game/foundation/math_extensions.h"
#include "game/play/loading_service.h"
#include "game/screens/look/ui_kit.h"

namespace game::screens {

using engine::GameObject;

// Halves go to the even neighbour: 0.125 gives 12% and 0.375 gives 38%. The input is not clamped,
// so 1.2 reads 120% while the bar stops at full.
std::string LoadingScreen::PercentText(float progress) {
    const float percent = progress * 100.0f;  // kept in single precision: 0.145 gives 14.5, shown as 14
    return fmt::format("{}%", engine::Mathf::RoundToInt(percent));
}

// Subscribes to the service's static event, which can outlive this screen; hence the ref in the
// handler and the removal in OnDestroy.
void LoadingScreen::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
    engine::Ref<LoadingScreen> self(this);
    _loadingStarted =
        play::LoadingService::LoadingStarted().Add([self](engine::rx::Observable<float> process) {
            if (LoadingScreen* screen = self.Get()) screen->Show(std::move(process));
        });
}

void LoadingScreen::OnEnable() {
    _onShowSound.Play();
}

void LoadingScreen::OnDisable() {
    // Cleared after disposal so that a second call, as when Hide or OnDestroy follows a disable,
    // finds nothing to do.
    if (_progressSubscription) _progressSubscription->Dispose();
    _progressSubscription = nullptr;
}

void LoadingScreen::OnDestroy() {
    // A later loading process never reaches a screen that has gone.
    play::LoadingService::LoadingStarted().Remove(_loadingStarted);
    OnDisable();
}

// Starts following a new process. The object is activated before subscribing, since OnDisable is
// what drops the subscription and the bar's ticker runs while it is enabled.
void LoadingScreen::Show(engine::rx::Observable<float> process) {
    GetGameObject().SetActive(true);
    // The bar does not climb down to a lower target, so what an earlier process left must be
    // cleared here.
    if (RectProgressBar* bar = _def.progressBar.Get()) bar->ResetValues();
    // Lets go of the earlier process, whose values would otherwise mix with the new one's.
    if (_progressSubscription) _progressSubscription->Dispose();
    engine::Ref<LoadingScreen> self(this);
    _progressSubscription = process.Subscribe(
        [self](const float& p) {
            if (LoadingScreen* s = self.Get()) s->DisplayProgress(p);
        },
        [self] {
            if (LoadingScreen* s = self.Get()) s->OnLoadingCompleted().Forget();
        });
}

// The text jumps to the new value at once, while the bar is given a target and climbs to it on its
// own ticks.
void LoadingScreen::DisplayProgress(float progress) {
    if (engine::ui::Text* text = _def.percents.Get()) text->SetText(PercentText(progress));
    if (RectProgressBar* bar = _def.progressBar.Get()) bar->SetTargetProgress(progress);
}

// Leaves the finished state on view for kHideDelayMs, then hides and destroys the screen. The wait
// is tied to the object's destruction, and the ref is checked after it because the screen may have
// gone meanwhile.
engine::tasks::Task<void> LoadingScreen::OnLoadingCompleted() {
    engine::Ref<LoadingScreen> self(this);
    auto wait = engine::tasks::DelayMilliseconds(kHideDelayMs, true,
                                                 engine::tasks::GetCancellationTokenOnDestroy(*this));
    co_await wait;
    if (!self) co_return;
    self->Hide();
    engine::Object::Destroy(self->GetGameObject());
}

void LoadingScreen::Hide() {
    OnDisable();
    GetGameObject().SetActive(false);
}

namespace {

// Holds the one curtain as an engine service. It is returned by reference, so Awake and OnDestroy
// assign to the slot itself.
engine::Ref<InGameLoadingScreen>& Curtain() {
    struct Slot final : engine::EngineService {
        engine::Ref<InGameLoadingScreen> instance;
    };
    return engine::Engine::Current().Service<Slot>().instance;
}

}  // namespace

InGameLoadingScreen* InGameLoadingScreen::Instance() {
    return Curtain().Get();
}

void InGameLoadingScreen::Awake() {
    if (Curtain() && Curtain().Get() != this) {
        // The curtain of an earlier scene stays in use.
        engine::Object::Destroy(this);
        return;
    }
    Curtain() = engine::Ref<InGameLoadingScreen>(this);
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void InGameLoadingScreen::OnDestroy() {
    // Just the curtain in use clears the slot; a surplus one removing itself must not drop the one
    // that stays.
    if (Curtain().Get() == this) Curtain() = {};
}

// Static, so callers need no curtain at hand. The duration is in seconds and the delay in
// milliseconds: 0.3 waits 300. The curtain is not touched after the wait, so it may go in the
// meantime.
engine::tasks::Task<void> InGameLoadingScreen::FadeOut() {
    InGameLoadingScreen* curtain = Instance();
    if (!curtain) co_return;
    curtain->Show();
    auto wait =
        engine::tasks::DelayMilliseconds(foundation::MathExtensions::ToMilliseconds(curtain->_duration));
    co_await wait;
}

// Returns at once without waiting for the hiding to finish, unlike FadeOut.
void InGameLoadingScreen::FadeIn() {
    if (InGameLoadingScreen* curtain = Instance()) curtain->Hide();
}

namespace {

// The bar: a well, a mask that widens with the progress, and the fill at the full width under it.
RectProgressBar* BuildBar(engine::Transform& parent, engine::Vector2 position, engine::Vector2 size) {
    GameObject* well = UiKit::Centered("ProgressBar", parent, position, size);
    UiKit::AddImage(*well, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 20, 3));
    GameObject* mask = UiKit::Node("Mask", well->GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    mask->AddComponent<engine::ui::RectMask>();
    // The fill gets the bar's whole width inside a mask that starts at width 0, so progress
    // uncovers it instead of stretching its picture.
    GameObject* fill =
        UiKit::Node("Fill", mask->GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {size.x, 0});
    UiKit::AddImage(*fill, ScreenArt::Panel(ScreenStyle::kGreen, {0.5f, 0.9f, 0.6f, 1}, 20, 3));
    auto* bar = well->AddComponent<RectProgressBar>();
    // Done once the three nodes exist, because SetDef draws at once. A new bar holds progress 0.5,
    // so one 520 wide shows a mask of 260 until it is reset or given a value.
    bar->SetDef({.parent = well->GetComponent<engine::ui::RectNode>(),
                 .mask = mask->GetComponent<engine::ui::RectNode>(),
                 .fill = fill->GetComponent<engine::ui::RectNode>()});
    return bar;
}

}  // namespace

RectProgressBar* LoadingLooks::BuildProgressBar(engine::Transform& parent, engine::Vector2 position,
                                                engine::Vector2 size) {
    return BuildBar(parent, position, size);
}

// Builds the whole screen in code and hands its bar and percentage text to the LoadingScreen on
// the canvas object. Without a parent the canvas is left where MakeCanvas put it.
LoadingScreen* LoadingLooks::BuildLoadingScreen(engine::Transform* parent) {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("LoadingScreen", 900);
    if (parent) canvas->GetTransform().SetParent(parent, false);
    engine::Transform& root = canvas->GetTransform();
    UiKit::AddImage(*UiKit::Fill("Background", root), nullptr, {0.09f, 0.11f, 0.17f, 1});
    GameObject* title = UiKit::Centered("Title", root, {0, 160}, {600, 110});
    UiKit::AddLabel(*title, "slidemaze", 86, true);
    GameObject* subtitle = UiKit::Centered("Subtitle", root, {0, 70}, {600, 50});
    UiKit::AddLabel(*subtitle, "Loading…", ScreenStyle::kBodySize, false, ScreenStyle::kMutedText);
    RectProgressBar* bar = BuildBar(root, {0, -120}, {520, 44});
    GameObject* percentsGo = UiKit::Centered("Percents", root, {0, -190}, {300, 56});
    engine::ui::Text* percents = UiKit::AddLabel(*percentsGo, "0%", ScreenStyle::kHeadingSize, true);
    auto* screen = canvas->GetGameObject().AddComponent<LoadingScreen>();
    screen->SetDef({.progressBar = bar, .percents = percents});
    return screen;
}

InGameLoadingScreen* LoadingLooks::BuildCurtain(engine::Transform* parent) {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("InGameLoadingScreen", 1000);
    if (parent) canvas->GetTransform().SetParent(parent, false);
    engine::Transform& root = canvas->GetTransform();
    GameObject* cover = UiKit::Fill("Curtain", root);
    UiKit::AddImage(*cover, nullptr, {0.09f, 0.11f, 0.17f, 1});
    GameObject* label = UiKit::Centered("Label", cover->GetTransform(), {0, 0}, {600, 60});
    UiKit::AddLabel(*label, "Loading…", ScreenStyle::kHeadingSize, true, ScreenStyle::kMutedText);
    auto* group = cover->AddComponent<engine::ui::CanvasGroup>();
    auto* visibility = cover->AddComponent<AnimatedCanvasGroupVisibility>();
    visibility->SetCanvasGroup(group);
    // Equal scales of 1 leave a plain fade. Showing takes 0.2 s, less than the default 0.3 s
    // FadeOut waits, so the curtain is fully drawn before loading goes on.
    visibility->SetSettings({.showScale = 1, .hideScale = 1, .showDuration = 0.2f, .hideDuration = 0.3f});
    // Down until a scene draws it.
    group->SetAlpha(0);
    // Keeps the full-screen cover from taking input meant for what lies under it while it cannot
    // be seen.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // The component sits on the cover, not on the canvas, so the template below climbs to the root
    // to return the whole tree.
    auto* curtain = cover->AddComponent<InGameLoadingScreen>();
    curtain->SetVisibilityComponent(visibility);
    return curtain;
}

void LoadingLooks::RegisterTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(LoadingScreen::kTemplateAddress, [](engine::Transform* parent) {
        return &BuildLoadingScreen(parent)->GetGameObject();
    });
    catalogue.RegisterTemplate(kCurtainAddress, [](engine::Transform* parent) {
        return &BuildCurtain(parent)->GetGameObject().GetTransform().Root()->GetGameObject();
    });
}

}  // namespace game::screens
