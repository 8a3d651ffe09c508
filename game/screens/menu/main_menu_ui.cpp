// The main menu's screen and its coin counter.
#include "game/screens/menu/main_menu_ui.h"

#include <cmath>

#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"
#include "game/data/db.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/executable.h"
#include "game/foundation/timer_extension.h"
#include "game/meta/resources_config.h"
#include "game/play/main_menu_controller.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/ui_analytics.h"

namespace game::screens {

// Runs the main menu: its buttons, the shop and wheel of luck screens, the countdown text, the
// start of a level, and a counter that animates a resource total. SetDef connects the events, and
// Start then links the wheel to the rewards, follows its timer and may open it unasked. A spin
// goes from OpenWheelOfLuck through the screen's SpinClicked to OnWheelOfLuckSpinClicked, which
// hands the result to the wheel controller. Handlers and coroutines hold Refs and test them again
// after waiting, because the menu can disappear meanwhile. MainMenuResourceView keeps the value
// last shown apart from the one it is heading for.
void MainMenuUI::SetDef(Def def) {
    _def = std::move(def);
    engine::Ref<MainMenuUI> self(this);
    if (AnimatedButton* play = _def.playButton.Get())
        play->onClick.Add([self] {
            if (self) self->PlayClicked().Forget();
        });
    if (AnimatedButton* shop = _def.shopButton.Get())
        shop->onClick.Add([self] {
            if (self && self->_def.shopScreen) self->_def.shopScreen->Show();
        });
    if (ShopScreen* shop = _def.shopScreen.Get())
        shop->CloseClicked.Add([self] {
            if (self && self->_def.shopScreen) self->_def.shopScreen->Hide();
        });
    if (AnimatedButton* wheel = _def.wheelOfLuckButton.Get())
        wheel->onClick.Add([self] {
            if (self) self->OpenWheelOfLuck();
        });
    if (WheelOfLuckScreen* wheel = _def.wheelOfLuckScreen.Get()) {
        wheel->CloseClicked.Add([self] {
            if (self && self->_def.wheelOfLuckScreen) self->_def.wheelOfLuckScreen->Hide();
        });
        wheel->SpinClicked.Add([self] {
            if (self) self->OnWheelOfLuckSpinClicked().Forget();
        });
    }
}

// The rewards context is set before anything below can open the wheel. Without a wheel controller
// the method ends early, and the free spin checks are skipped too.
void MainMenuUI::Start() {
    UIAnalytics::LogScreenOpened(*this);
    if (ShopScreen* shop = _def.shopScreen.Get())
        shop->Assign(engine::Ref<meta::Shop>(meta::Shop::Instance()));
    meta::WheelOfLuckController* wheel = _def.wheelOfLuckController.Get();
    if (!wheel) return;
    // The wheel's prizes go to the menu's rewards (the controller has been injected by now).
    if (play::MainMenuController* controller = _def.mainMenuController.Get())
        wheel->SetRewardsContext(controller->RewardsContext());

    // The text follows every start and end of the countdown, whichever state the menu opened in.
    foundation::Timer& timer = wheel->Timer();
    engine::Ref<MainMenuUI> self(this);
    const engine::EventHandlerId started = timer.Started.Add([self](foundation::TimeSpan) {
        if (self) self->ShowWheelTimer();
    });
    const engine::EventHandlerId completed = timer.Completed.Add([self] {
        if (self) self->OnCountdownCompleted();
    });
    engine::Ref<meta::WheelOfLuckController> owner(wheel);
    // The timer belongs to the wheel controller, not to the menu, so the handlers must be taken
    // off by id when the menu goes. The Ref covers the other order, with the controller gone
    // first.
    AddTo(engine::rx::Disposable::Create([owner, started, completed] {
        if (meta::WheelOfLuckController* w = owner.Get()) {
            w->Timer().Started.Remove(started);
            w->Timer().Completed.Remove(completed);
        }
    }));
    // A countdown already running raised its Started event before the handler was added, so the
    // text is brought up to date once by hand.
    ShowWheelTimer();

    std::shared_ptr<data::User> user = data::Db::Instance().User();
    if (!user) return;
    // The gift is for a countdown in progress and is given once: GotFreeSpin blocks it on later
    // visits. The comparison is strict, so a player whose current level equals kFreeSpinLevel does
    // not get it yet.
    if (user->CurrentLevel() > kFreeSpinLevel && timer.IsRuning() && !user->GotFreeSpin()) {
        user->SetGotFreeSpin(true);
        wheel->AddSpin(1);
        OpenWheelOfLuck();
    }
    if (user->CurrentLevel() > kReadySpinLevel && !timer.IsRuning()) OpenWheelOfLuck();
}

// The member is cleared before Dispose is called, so a nested call during disposal finds nothing
// left to stop.
void MainMenuUI::StopWheelText() {
    if (!_wheelText) return;
    engine::rx::DisposablePtr text = std::move(_wheelText);
    _wheelText = nullptr;
    text->Dispose();
}

// The old binding is stopped first, or two of them would write to the same text after a restart of
// the countdown.
void MainMenuUI::ShowWheelTimer() {
    StopWheelText();
    meta::WheelOfLuckController* wheel = _def.wheelOfLuckController.Get();
    engine::ui::Text* text = _def.wheelTimerText.Get();
    if (!text) return;
    if (wheel && wheel->Timer().IsRuning()) {
        _wheelText = foundation::TimerExtension::BindWithText(wheel->Timer(), *text);
        AddTo(_wheelText);
    } else {
        text->SetText(kFree);
    }
}

// Writes the free label directly instead of going through ShowWheelTimer, so the result does not
// depend on what the timer reports while it is raising Completed.
void MainMenuUI::OnCountdownCompleted() {
    StopWheelText();
    if (engine::ui::Text* text = _def.wheelTimerText.Get()) text->SetText(kFree);
    // A spin that is turning finishes; only an idle wheel closes.
    WheelOfLuckScreen* screen = _def.wheelOfLuckScreen.Get();
    if (screen && screen->IsVisible() && !screen->IsSpinning()) screen->Hide();
}

// Refuses to open while a spin is turning, since assigning new data would replace what the running
// spin shows. The ads state is refreshed before its readiness is passed to the screen.
void MainMenuUI::OpenWheelOfLuck() {
    meta::WheelOfLuckController* wheel = _def.wheelOfLuckController.Get();
    WheelOfLuckScreen* screen = _def.wheelOfLuckScreen.Get();
    if (!wheel || !screen || screen->IsSpinning()) return;
    _wheelOfLuckAds.UpdateState();
    meta::WheelOfLuckData data = wheel->GetData();
    if (data.SpinsCount <= 0) _wheelOfLuckAds.OnShown();
    screen->AssignAdsState(_wheelOfLuckAds.IsReadyToFire());
    screen->AssignFreeSpinTimer(wheel);
    // The data is moved away here, so SpinsCount has to be read before this line.
    screen->Assign(std::move(data));
    screen->Show();
}

engine::tasks::Task<void> MainMenuUI::PlayClicked() {
    // A second tap during the fade or the curtain ends here; otherwise the level would be started
    // twice.
    if (_playing) co_return;
    _playing = true;
    engine::Ref<MainMenuUI> self(this);
    if (engine::ui::CanvasGroup* group = _def.canvasGroup.Get()) {
        group->SetInteractable(false);
        engine::Ref<engine::ui::CanvasGroup> g(group);
        // The tween reads and writes through a Ref, so it copes with the canvas group being
        // destroyed halfway through the fade.
        auto fade = engine::tween::Tweens::To<float>([g] { return g ? g->Alpha() : 0.0f; },
                                                     [g](float a) {
                                                         if (g) g->SetAlpha(a);
                                                     },
                                                     0.0f, kPlayFade)
                        .SetTarget(g)
                        .AwaitCompletion();
        co_await fade;
    }
    // No member may be touched after a wait until this test has passed, and the same goes for the
    // wait below.
    if (!self) co_return;
    // The curtain stays down across the scene change; the game screen lifts it once the level has loaded.
    auto curtain = InGameLoadingScreen::FadeOut();
    co_await curtain;
    if (!self) co_return;
    if (play::MainMenuController* controller = _def.mainMenuController.Get())
        controller->PlayCurrentLevel().Forget();
}

// Decides first whether a spin is allowed, then waits for it and pays out. A remaining free spin
// allows it at once; with none left, an ad must be ready and must end in Success, and if no ad is
// ready the unavailable screen is shown instead.
engine::tasks::Task<void> MainMenuUI::OnWheelOfLuckSpinClicked() {
    WheelOfLuckScreen* screen = _def.wheelOfLuckScreen.Get();
    meta::WheelOfLuckController* wheel = _def.wheelOfLuckController.Get();
    if (!screen || !wheel || screen->IsSpinning()) co_return;
    // The Refs are taken before the first wait, because the raw pointers above may be stale after
    // it. From there on the code uses only the Refs.
    engine::Ref<MainMenuUI> self(this);
    engine::Ref<WheelOfLuckScreen> screenRef(screen);
    engine::Ref<meta::WheelOfLuckController> wheelRef(wheel);
    bool allowSpin = false;
    if (screen->Data().SpinsCount > 0) {
        allowSpin = true;
        wheel->ResetTimer();  // the free spin is used: the countdown restarts and is saved
    } else if (!_wheelOfLuckAds.IsReadyToFire()) {
        if (SimpleView* unavailable = _def.unavailableAdsScreen.Get()) unavailable->Show();
    } else {
        auto show = _wheelOfLuckAds.Show();
        const services::AdsResult result = co_await show;
        allowSpin = result == services::AdsResult::Success;
    }
    if (!allowSpin || !self || !screenRef) co_return;
    auto spin = screenRef->DoSpin();
    const WheelOfLuckScreen::SpinResult result = co_await spin;
    if (!self || !screenRef) co_return;
    // The screen is hidden before the rewards are processed, so whatever the payout shows is not
    // covered by the wheel.
    screenRef->Hide();
    if (meta::WheelOfLuckController* w = wheelRef.Get()) w->ProcessRewards(result.index, result.position);
}

// Without a resources controller nothing is subscribed or displayed. Otherwise the change handler
// is added first and its id kept for OnDestroy.
void MainMenuResourceView::SetDef(Def def) {
    _def = std::move(def);
    meta::ResourcesController* resources = _def.resourcesController.get();
    if (!resources) return;
    engine::Ref<MainMenuResourceView> self(this);
    _changed =
        resources->GlobalStorage().Changed.Add([self](const meta::ResourcesStorage::ResourceChange& change) {
            if (self) self->OnResourceChanged(change);
        });
    if (!_def.keepDefaultSprite && _def.viewDataConfig && _def.viewDataConfig->Has(_def.resource.ID()))
        if (engine::ui::Image* image = _def.image.Get())
            image->SetSprite(_def.viewDataConfig->GetViewData(_def.resource.ID()).GetIconNow());
    const int count = resources->GlobalStorage().GetValue(_def.resource);

    const std::optional<play::LastPlayedLevelData> won = play::MainMenuController::LastPlayedLevel();
    // Only the counter showing the configured coins resource replays the win; counters of other
    // resources show their total straight away.
    const bool coins = _def.config && _def.config->GetCoinsResource() == _def.resource;
    if (!won || !coins) {
        DisplayCount(count);
        return;
    }
    // After a first win: the old total now, the level's coins flying in from its node a little later.
    const int reward = won->CoinsReward;
    const int index = won->Index;
    // The stored total already includes the reward. With 150 stored and a reward of 20, the text
    // shows 130 and _currentValue is 150, so the later effect counts from 130 to 150.
    DisplayCount(count - reward);
    _currentValue = count;
    _effectDelay = foundation::Executable::Delay(kFlyInDelay, [self, reward, index] {
        MainMenuResourceView* view = self.Get();
        if (!view) return;
        // The node is looked up when the delay ends, not when it is set, so the map has had time
        // to build and take its place. Without a node the coins start from the world origin.
        LevelView* node = view->_def.levelsList ? view->_def.levelsList->GetLevelView(index) : nullptr;
        const engine::Vector3 start = node ? node->GetTransform().Position() : engine::Vector3{};
        view->SpawnEffect(foundation::ValueChange(view->_def.resource.ID(), static_cast<float>(reward)),
                          start);
    });
}

// Storing the number as _lastValue makes the next animated count start from it.
void MainMenuResourceView::DisplayCount(int count) {
    if (engine::ui::Text* text = _def.textCount.Get()) text->SetText(std::to_string(count));
    _lastValue = count;
}

void MainMenuResourceView::ResetCount() {
    // A count still running would write its next number over the zero.
    if (_textChange) _textChange->Dispose();
    _lastValue = _currentValue = 0;
    if (engine::ui::Text* text = _def.textCount.Get()) text->SetText("0");
}

// Changes of other resources are ignored. A gain with a known place of origin sends particles from
// there, and the text waits for them; a loss, or a gain without a place, changes the text at once.
void MainMenuResourceView::OnResourceChanged(const meta::ResourcesStorage::ResourceChange& change) {
    if (!change.Pack || !(change.Pack->Resource() == _def.resource)) return;
    _currentValue = change.Pack->Count();
    engine::Vector3 position;
    if (change.Delta.Value() > 0 &&
        foundation::ChangesResgistry::TryGetChangePosition(change.Delta, position))
        SpawnEffect(change.Delta, position);
    else
        StartChangingText();
}

void MainMenuResourceView::StartChangingText() {
    if (_textChange) _textChange->Dispose();
    engine::ui::Text* text = _def.textCount.Get();
    if (!text) return;
    const int from = _lastValue, to = _currentValue;
    const float duration = _def.changeTime.Evaluate(static_cast<float>(std::abs(to - from)));
    // The target is recorded as shown before the animation ends. If a count from 100 to 150 is cut
    // short by a new total of 170, the next one runs from 150 to 170, not from the number on
    // screen.
    _lastValue = to;
    _textChange = foundation::Executable::Text::LerpNums(from, to, duration, *text);
}

// Flies particles from a world position to the counter. If the particles, the camera or the target
// is missing, the text still changes, so the total is not left out of date.
void MainMenuResourceView::SpawnEffect(const foundation::ValueChange& delta, engine::Vector3 worldPosition) {
    foundation::FlyingUIParticle* particles = _def.particles.Get();
    engine::render::Camera* camera = _def.camera.Get();
    engine::ui::RectNode* target = _def.attractionPoint.Get();
    if (!particles || !camera || !target) {
        StartChangingText();
        return;
    }
    if (_effect) _effect->Dispose();
    const engine::Vector3 from = camera->WorldToScreenPoint(worldPosition);
    const engine::Vector3 to = target->GetTransform().Position();
    // Rounds up, so a change of 2.3 sends three particles; the sign is dropped because a count
    // cannot be negative.
    const int count = static_cast<int>(std::ceil(std::abs(delta.Value())));
    engine::Ref<MainMenuResourceView> self(this);
    engine::Ref<foundation::FlyingUIParticle> fx(particles);
    // Both callbacks share this flag. The first arrival starts the count and clears it, so later
    // arrivals do not restart the text; if the effect completes with the flag still set, the
    // completion callback starts the count.
    auto first = std::make_shared<bool>(true);
    _effect = particles->Play({from.x, from.y}, {to.x, to.y}, count)
                  .Subscribe(
                      [self, first](const int&) {
                          if (!*first || !self) return;
                          *first = false;
                          self->StartChangingText();
                      },
                      [self, fx, first] {
                          if (fx) fx->Stop();
                          if (*first && self) self->StartChangingText();  // nothing arrived
                      });
}

void MainMenuResourceView::StopCounting() {
    // Goes through the addresses of the members so that each one is cleared as well as disposed,
    // which lets OnDestroy repeat the call after OnDisable.
    for (engine::rx::DisposablePtr* d : {&_effectDelay, &_textChange})
        if (*d) {
            (*d)->Dispose();
            *d = nullptr;
        }
}

// Stops the delay and the text count but leaves a flying effect alone; that is disposed in
// OnDestroy.
void MainMenuResourceView::OnDisable() {
    StopCounting();
}

// The storage can outlive this view, so the handler is removed by the id that SetDef kept.
void MainMenuResourceView::OnDestroy() {
    StopCounting();
    if (_effect) _effect->Dispose();
    if (meta::ResourcesController* resources = _def.resourcesController.get())
        resources->GlobalStorage().Changed.Remove(_changed);
}

}  // namespace game::screens
