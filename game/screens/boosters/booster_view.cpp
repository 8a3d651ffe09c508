// A booster button's states, count and flying icon.
#include "game/screens/boosters/booster_view.h"

#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/rx/add_to.h"
#include "engine/tween/tweens.h"
#include "game/foundation/changes_resgistry.h"
#include "game/foundation/executable.h"
#include "game/foundation/sound/audio_player_2d.h"
#include "game/meta/boosters/boosters_extensions.h"

namespace game::screens {

namespace {
// Parts are optional here: a handle that gives null is skipped, so a button built without some
// piece still works.
template <class T>
void SetActive(const engine::Ref<T>& part, bool on) {
    if (T* p = part.Get()) p->GetGameObject().SetActive(on);
}
}  // namespace

// Needed before Start and before a booster is assigned: Start hooks the click to the button held
// at that moment, and OnAssign draws into the parts it finds then.
void BoosterView::SetParts(Parts parts, Sprites sprites) {
    _parts = std::move(parts);
    _sprites = std::move(sprites);
}

// Asks the controller each time and keeps no number of its own. Without a controller or a booster
// it gives 0, which DisplayCount shows as the plus.
int BoosterView::Count() const {
    const auto& booster = Data();
    return _controller && booster ? meta::BoostersExtensions::GetCount(*_controller, *booster) : 0;
}

// Hooks the button and the controller once. Both listeners read Data() when they fire, so
// assigning another booster needs no new hook. The controller must be set before this runs, since
// one set later gets no listener here.
void BoosterView::Start() {
    engine::Ref<BoosterView> self(this);
    if (engine::ui::Button* button = _parts.button.Get())
        _clickListener = button->onClick.Add([self] {
            if (self) self->Clicked.Invoke(*self, self->Data());
        });
    if (_controller)
        _countListener = _controller->BoosterCountChanged.Add(
            [self](const meta::BoostersController::BoosterCountChangeData& data) {
                if (self) self->OnBoosterCountChanged(data);
            });
}

void BoosterView::OnDestroy() {
    // Dispose ends the subscriptions for good, while OnAssign uses Clear because it goes on to
    // fill the same container again.
    _disposables->Dispose();
    if (_controller && _countListener) _controller->BoosterCountChanged.Remove(_countListener);
    if (engine::ui::Button* button = _parts.button.Get(); button && _clickListener)
        button->onClick.Remove(_clickListener);
}

void BoosterView::OnAssign(const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    // The old booster's subscriptions go first, or its changes would keep redrawing a button that
    // now shows another booster. This happens for a null booster too, which then leaves the
    // picture as it was.
    _disposables->Clear();
    if (!booster) return;
    // The icons are picked before the subscriptions below, because the state methods those set off
    // draw with _normalIcon and _unavailableIcon.
    if (_config) {
        _viewData = _config->GetViewData(*booster);
        _normalIcon = _viewData.GetIcon();
        _unavailableIcon = _viewData.GrayIcon();
    }
    if (auto* icon = _parts.icon.Get()) icon->SetSprite(_normalIcon);
    if (auto* flying = _parts.flyingIcon.Get()) {
        flying->SetSprite(_normalIcon);
        // The flying icon is seen only during a flight, so it starts out disabled.
        flying->SetEnabled(false);
    }
    DisplayCount(Count());
    engine::Ref<BoosterView> self(this);
    _disposables->Add(booster->IsAvailable().Subscribe([self](const bool& v) {
        if (self) self->UpdateAvailability(v);
    }));
    _disposables->Add(booster->IsActive().Subscribe([self](const bool& v) {
        if (self) self->UpdateActivity(v);
    }));
    _disposables->Add(booster->WorkProgress().Subscribe([self](const float& v) {
        if (self) self->UpdateProgress(v);
    }));
    // The lock has to come last: the availability and activity handlers may have just set the
    // normal icon, and UpdateLock puts the locked one over it.
    _disposables->Add(booster->IsLocked().Subscribe([self](const bool& v) {
        if (self) self->UpdateLock(v);
    }));
}

// Any count below 1 is treated as none: 3 gives the text "3" on the normal back, while 0 gives an
// empty text, the plus and the unavailable back.
void BoosterView::DisplayCount(int count) {
    const bool none = count < 1;
    if (auto* text = _parts.count.Get()) text->SetText(none ? "" : std::to_string(count));
    SetActive(_parts.plus, none);
    if (auto* back = _parts.countBack.Get())
        back->SetSprite(none ? _sprites.unavailableCountBack : _sprites.normalCountBack);
}

void BoosterView::UpdateProgress(float progress) {
    // A progress that is no number shows no running effect rather than a broken bar.
    const float p = std::isfinite(progress) ? progress : 1;
    // The fill is what remains of the effect: a progress of 0.25 leaves the bar 0.75 full, and 1
    // empties it.
    if (auto* bar = _parts.progress.Get()) bar->SetFillAmount(1 - p);
}

// An active booster looks active whether or not it is available. UpdateAvailability keeps the same
// priority, and each of the two reads the other's current value, so the look does not depend on
// which change arrives first.
void BoosterView::UpdateActivity(bool active) {
    const auto& booster = Data();
    if (active)
        ActivityState();
    else if (booster && booster->IsAvailable().Value())
        NormalState();
    else
        UnavailableState();
}

void BoosterView::UpdateAvailability(bool available) {
    const auto& booster = Data();
    if (booster && booster->IsActive().Value())
        ActivityState();
    else if (available)
        NormalState();
    else
        UnavailableState();
}

void BoosterView::ActivityState() {
    // An effect with no sound name skips the clip lookup altogether.
    if (!_viewData.OnUsedSound().empty())
        foundation::AudioPlayer2D::Play(
            engine::Engine::Current().Service<engine::audio::ClipLibrary>().Get(_viewData.OnUsedSound()));
    if (auto* bar = _parts.progress.Get()) bar->SetEnabled(true);
    if (auto* back = _parts.background.Get()) back->SetSprite(_sprites.normalBackground);
    if (auto* icon = _parts.icon.Get()) icon->SetSprite(_normalIcon);
}

void BoosterView::NormalState() {
    if (auto* bar = _parts.progress.Get()) bar->SetEnabled(false);
    if (auto* back = _parts.background.Get()) back->SetSprite(_sprites.normalBackground);
    if (auto* icon = _parts.icon.Get()) icon->SetSprite(_normalIcon);
}

void BoosterView::UnavailableState() {
    if (auto* bar = _parts.progress.Get()) bar->SetEnabled(false);
    if (auto* back = _parts.background.Get()) back->SetSprite(_sprites.unavailableBackground);
    // The background has changed by now even for a locked booster; only the icon is left alone,
    // since the gray one would replace the locked icon set by UpdateLock.
    const auto& booster = Data();
    if (booster && booster->IsLocked().Value()) return;  // a locked button keeps its lock
    if (auto* icon = _parts.icon.Get()) icon->SetSprite(_unavailableIcon);
}

void BoosterView::UpdateLock(bool locked) {
    // Only the lock blocks taps on the button itself. A tap on an unlocked but unavailable booster
    // still raises Clicked, and it is for the listener to turn it down.
    if (auto* button = _parts.button.Get()) button->SetInteractable(!locked);
    SetActive(_parts.countBack, !locked);
    if (auto* lock = _parts.unlockLevel.Get()) lock->SetActive(locked);
    if (!locked) return;
    const auto& booster = Data();
    if (auto* info = _parts.unlockLevelInfo.Get(); info && booster)
        info->SetText("lvl " + std::to_string(meta::BoostersController::GetUnlokcLevel(booster->ID())));
    if (auto* icon = _parts.icon.Get()) icon->SetSprite(_sprites.lockedIcon);
}

void BoosterView::OnBoosterCountChanged(const meta::BoostersController::BoosterCountChangeData& data) {
    const auto& booster = Data();
    // The controller reports changes of every booster to each button, so a button picks out its
    // own by comparing pointers, not IDs.
    if (!booster || data.Booster != booster) return;
    engine::Vector3 from;
    auto* flying = _parts.flyingIcon.Get();
    auto* icon = _parts.icon.Get();
    // The value is tested first, so a position is asked for only when boosters were gained. A
    // loss, or a gain with no position, falls through to the plain count update.
    if (data.Delta.Value() > 0 && foundation::ChangesResgistry::TryExtractChangePosition(data.Delta, from) &&
        flying && icon) {
        // The previous flight is stopped so that two tweens do not pull the same icon at once.
        _flight.Kill();
        flying->SetEnabled(true);
        engine::Transform& t = flying->GetTransform();
        // Only x and y come from the change; the icon keeps its own z and so its depth.
        t.SetPosition({from.x, from.y, t.Position().z});
        engine::Ref<BoosterView> self(this);
        _flight = engine::tween::Tweens::Move(t, icon->GetTransform().Position(), kFlightTime)
                      .SetEase(engine::tween::Ease::InQuad)
                      .OnComplete([self] {
                          BoosterView* v = self.Get();
                          if (!v) return;
                          if (auto* f = v->_parts.flyingIcon.Get()) {
                              f->SetEnabled(false);
                              f->GetTransform().SetLocalPosition({0, 0, 0});
                          }
                          // What the controller holds now: other changes may have come during the flight.
                          v->DisplayCount(v->Count());
                      });
        // The old number stays up during the flight. Going from 2 to 5 shows 2 for 1.5 seconds,
        // then 5, or 4 if one was used meanwhile.
        return;
    }
    // A count still flying in shows when it lands.
    if (!_flight.IsActive()) DisplayCount(data.CurrentCount);
}

void BoosterView::PlayNotify() {
    engine::Ref<BoosterView> self(this);
    // The delay is tied to this component, and the handle is checked again when it fires, so a
    // button that is gone in the meantime gets no trigger.
    engine::rx::AddTo(foundation::Executable::Delay(kNotifyDelay,
                                                    [self] {
                                                        if (!self) return;
                                                        if (auto* animator = self->_parts.animator.Get())
                                                            animator->SetTrigger("Notify");
                                                    }),
                      *this);
}

}  // namespace game::screens
