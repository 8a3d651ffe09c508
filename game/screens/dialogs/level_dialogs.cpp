// The won, lost and revive dialogs.
#include "game/screens/dialogs/level_dialogs.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/data/level.h"
#include "game/foundation/executable.h"
#include "game/screens/ui_analytics.h"
#include "game/services/ads_placement_object.h"

namespace game::screens {

namespace {

// Drives the dialogs that end or interrupt a level: they take the player's choice and raise it as
// events for their owner. SetParts attaches the button handlers, assigning data fills in the
// texts, and showing starts sounds and timed effects. Winning and losing accept one choice per
// showing through _acted, and winning may wait for an ad before it reports. Reviving runs a
// countdown that ends in CloseClicked. Titles count from 1, so index 4 reads "Level 5", and a
// result without a level reads "Level 1".
std::string LevelTitle(const level::LevelCompletedData& data) {
    return fmt::format("Level {}", data.Level ? data.Level->Index() + 1 : 1);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Keeps the handler's id beside its button, so Clear can remove exactly this handler and leave
// others on the button alone. A missing button is skipped.
void DialogWires::Add(const engine::Ref<engine::ui::Button>& button, std::function<void()> onClick) {
    if (engine::ui::Button* b = button.Get()) _wires.push_back({button, b->onClick.Add(std::move(onClick))});
}

void DialogWires::Clear() {
    for (const Wire& w : _wires)
        if (engine::ui::Button* b = w.button.Get()) b->onClick.Remove(w.id);
    _wires.clear();
}

// Won.

void WinScreen::SetParts(Parts parts) {
    // The old handlers must go while the old parts are still known. Otherwise a second call with
    // the same buttons would make one tap count twice.
    _wires.Clear();
    for (auto& [star, id] : _starSounds)
        if (ViewBase* s = star.Get()) s->Shown.Remove(id);
    _starSounds.clear();
    _parts = std::move(parts);
    engine::Ref<WinScreen> self(this);
    _wires.Add(_parts.continueButton, [self] {
        if (self) self->Report(false).Forget();
    });
    _wires.Add(_parts.restartButton, [self] {
        if (self) self->Report(true).Forget();
    });
    for (const engine::Ref<ViewBase>& star : _parts.stars) {
        ViewBase* s = star.Get();
        if (!s) continue;
        // Hidden at once, so the first opening starts with empty slots.
        s->Hide();
        _starSounds.emplace_back(star, s->Shown.Add([self] {
            if (self) self->_onShownSound.Play();
        }));
    }
}

// Buttons and stars can outlive this component, so its handlers are taken off them here.
void WinScreen::OnDestroy() {
    CancelStars();
    _wires.Clear();
    for (auto& [star, id] : _starSounds)
        if (ViewBase* s = star.Get()) s->Shown.Remove(id);
}

void WinScreen::OnAssign(const level::LevelCompletedData& data) {
    if (RectProgressBar* bar = _parts.progress.Get()) bar->DisplayProgress(data.CollectablesProgress());
    SetText(_parts.levelNumber, LevelTitle(data));
}

void WinScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    // The same dialog can be shown again, so each showing accepts a new choice.
    _acted = false;
    _onShownSound.Play();
    CancelStars();
    // The count is raised to at least zero before the cast, since a negative number would become a
    // huge unsigned one. It is also held to the slots there are: 5 stars with 3 slots shows 3.
    const size_t count = std::min(_parts.stars.size(), static_cast<size_t>(std::max(0, Data().StartCount())));
    float delay = 0;
    for (size_t i = 0; i < count; ++i) {
        delay += kStarInterval;  // summed in single precision, as the stars have always been timed
        engine::Ref<ViewBase> star = _parts.stars[i];
        // The delays add up, so the third star waits three intervals. The handles are kept so that
        // CancelStars can drop shows still pending.
        _starShows.push_back(foundation::Executable::Delay(delay, [star] {
            if (ViewBase* s = star.Get()) s->Show();
        }));
    }
}

void WinScreen::OnHiden() {
    // Pending shows go first, or a star could pop in after being hidden here.
    CancelStars();
    for (const engine::Ref<ViewBase>& star : _parts.stars)
        if (ViewBase* s = star.Get()) s->Hide();
}

void WinScreen::CancelStars() {
    for (auto& show : _starShows)
        if (show) show->Dispose();
    _starShows.clear();
}

engine::tasks::Task<void> WinScreen::Report(bool restart) {
    // A second tap while the ad runs (or after it) reports nothing more.
    if (_acted) co_return;
    _acted = true;
    engine::Ref<WinScreen> self(this);
    // The local shared pointer keeps the ad object alive during the wait, even if this screen is
    // destroyed meanwhile.
    if (std::shared_ptr<services::AdsPlacementObject> ads = _ads) {
        auto show = ads->Show();
        co_await show;
    }
    // The screen may have gone while the ad ran, so no member is touched before this test.
    if (!self) co_return;
    (restart ? self->RestartClicked : self->ContinueClicked).Invoke();
}

// Lost.

void LoseScreen::SetParts(Parts parts) {
    _wires.Clear();
    _parts = std::move(parts);
    engine::Ref<LoseScreen> self(this);
    _wires.Add(_parts.continueButton, [self] {
        if (self) self->Raise(self->OpenChestClicked);
    });
    _wires.Add(_parts.restartButton, [self] {
        if (self) self->Raise(self->RestartClicked);
    });
    _wires.Add(_parts.closeButton, [self] {
        if (self) self->Raise(self->CloseClicked);
    });
}

// One flag serves all three buttons, so the first tap wins. It is set before the event, so a
// handler that leads back here cannot raise a second one.
void LoseScreen::Raise(engine::Event<>& event) {
    if (_acted) return;
    _acted = true;
    event.Invoke();
}

void LoseScreen::ShowAdsIcon(bool show) {
    _isAdsAvailable = show;
    if (engine::GameObject* icon = _parts.adsIcon.Get()) icon->SetActive(show);
}

void LoseScreen::OnAssign(const level::LevelCompletedData& data) {
    SetText(_parts.levelNumber, LevelTitle(data));
}

void LoseScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    _acted = false;
    _onShownSound.Play();
}

// Revive.

void ReviveScreen::SetParts(Parts parts) {
    _wires.Clear();
    _parts = std::move(parts);
    engine::Ref<ReviveScreen> self(this);
    _wires.Add(_parts.watchAdsButton, [self] {
        if (self) self->WatchAdsClicked.Invoke();
    });
    _wires.Add(_parts.payGoldButton, [self] {
        // Tested here as well as through the button's interactable state, so a click that still
        // gets through does not spend gold.
        if (self && self->_canPay) self->PayGoldClicked.Invoke();
    });
    _wires.Add(_parts.closeButton, [self] {
        if (self) self->AddCloseOffset();
    });
    // The newly given button has to take on the current payment state.
    SetCanPay(_canPay);
}

void ReviveScreen::SetCanPay(bool canPay) {
    _canPay = canPay;
    if (engine::ui::Button* pay = _parts.payGoldButton.Get()) pay->SetInteractable(canPay);
}

// Takes away half of the remaining time. With 0.8 left the offset grows by 0.4, and the next timer
// step, at p = 0.2, leaves 1 - 0.2 - 0.4 = 0.4.
void ReviveScreen::AddCloseOffset() {
    _closeOffet += _reviveProgress * 0.5f;
}

void ReviveScreen::OnAssign(const level::ReviveData& data) {
    _closeOffet = 0;
    // Must be reset before the wait below starts, because a zero left from an earlier countdown
    // would end it at once.
    _reviveProgress = 1;
    StopCountdown();
    // Without a revive on offer the dialog asks to be closed straight away and starts no
    // countdown.
    if (!data.IsAvailable) {
        CloseClicked.Invoke();
        return;
    }
    SetText(_parts.revivePrice, std::to_string(data.GoldPrice));
    engine::Ref<ReviveScreen> self(this);
    _timerProcess = foundation::Executable::Lerp01(
        data.Duration,
        [self](float p) {
            ReviveScreen* s = self.Get();
            if (!s) return;
            s->_reviveProgress = 1 - p - s->_closeOffet;
            if (engine::ui::Image* timer = s->_parts.timer.Get()) timer->SetFillAmount(s->_reviveProgress);
        },
        [self] {
            // Sets exactly zero at the end, so the wait below is sure to be met.
            if (self) self->_reviveProgress = 0;
        });
    // Watches the progress rather than the timer's end, because taps on close can use it up early:
    // with an offset of 0.5 it reaches zero at p = 0.5. The wait also ends if the screen is gone.
    _closeWaitor = foundation::Executable::WaitForTrue([self] { return !self || self->_reviveProgress <= 0; },
                                                       [self] {
                                                           if (self) self->CloseClicked.Invoke();
                                                       });
}

void ReviveScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
}

void ReviveScreen::OnHiden() {
    StopCountdown();
}

void ReviveScreen::OnDestroy() {
    StopCountdown();
    _wires.Clear();
}

// Used on new data, on hiding and on destruction. Both processes must stop, or CloseClicked could
// still come after the dialog has closed. Clearing the handles lets it be called again with
// nothing running.
void ReviveScreen::StopCountdown() {
    if (_timerProcess) _timerProcess->Dispose();
    if (_closeWaitor) _closeWaitor->Dispose();
    _timerProcess = _closeWaitor = nullptr;
}

}  // namespace game::screens
