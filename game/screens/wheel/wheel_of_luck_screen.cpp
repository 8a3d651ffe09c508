// Spinning the wheel.
#include "game/screens/wheel/wheel_of_luck_screen.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"
#include "game/foundation/executable.h"
#include "game/foundation/timer_extension.h"
#include "game/meta/showable.h"
#include "game/screens/ui_analytics.h"

namespace game::screens {

using engine::tween::Tweens;

// Runs the wheel dialog: button clicks go out as events, and the owner calls DoSpin, which picks
// the result first and then turns the wheel to match it. OnAssign reads the parts, the view config
// and the ads flag without being told of later changes, so set those before assigning data; the
// timer owner is looked up whenever a countdown is bound. Call SetParts once for a given pair of
// buttons, since each call adds handlers. DoSpin hides both buttons; OnShown brings back close,
// and OnAssign decides on spin.
void WheelOfLuckScreen::SetParts(Parts parts) {
    _parts = std::move(parts);
    engine::Ref<WheelOfLuckScreen> self(this);
    AnimatedButton* close = _parts.closeButton.Get();
    AnimatedButton* spin = _parts.spinButton.Get();
    if (close) {
        // The handlers hold a Ref and test it before use, so a click that arrives after the screen
        // is gone does nothing.
        close->onClick.Add([self] {
            if (self) self->CloseClicked();
        });
        close->onPreClick.Add([self] {
            if (self && self->_parts.spinButton) self->_parts.spinButton->SetInteractable(false);
        });
    }
    if (spin) {
        spin->onClick.Add([self] {
            if (self) self->SpinClicked();
        });
        spin->onPreClick.Add([self] {
            if (self && self->IsAssigned() && self->_parts.closeButton)
                self->_parts.closeButton->SetInteractable(false);
        });
    }
}

foundation::Timer* WheelOfLuckScreen::Countdown() const {
    meta::WheelOfLuckController* owner = _timerOwner.Get();
    return owner ? &owner->Timer() : nullptr;
}

// With 2 spins the button shows without the ad mark; with 0 spins and ads available it shows with
// the mark; with 0 spins and no ads it is hidden. Prizes are filled only as far as both packs and
// item views reach.
void WheelOfLuckScreen::OnAssign(const meta::WheelOfLuckData& data) {
    for (size_t i = 0; i < data.Packs.size() && i < _parts.items.size(); ++i) {
        ShowerView* item = _parts.items[i].Get();
        if (!item) continue;
        const meta::ResourcePack& pack = data.Packs[i];
        // Stays a default icon when the config is absent or lacks the resource; the count is shown
        // all the same.
        meta::Icon icon;
        if (_viewConfig && _viewConfig->Has(pack.Resource().ID()))
            icon = _viewConfig->GetViewData(pack.Resource().ID()).GetIconNow();
        item->Show(std::make_shared<meta::Showable>(icon, std::to_string(pack.Count())));
    }
    if (engine::ui::Text* info = _parts.spinsInfo.Get())
        info->SetText(data.SpinsCount <= 0
                          ? std::string()
                          : fmt::format(fmt::runtime(_parts.spinsInfoFormat), data.SpinsCount));
    if (AnimatedButton* spin = _parts.spinButton.Get())
        spin->GetGameObject().SetActive(data.SpinsCount > 0 || _isAdsAvailable);
    if (engine::GameObject* ads = _parts.adsIcon.Get())
        ads->SetActive(data.SpinsCount <= 0 && _isAdsAvailable);
}

void WheelOfLuckScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    for (auto* button : {_parts.spinButton.Get(), _parts.closeButton.Get()})
        if (button) button->SetInteractable(true);
    if (AnimatedButton* close = _parts.closeButton.Get()) close->GetGameObject().SetActive(true);
    if (engine::GameObject* root = _parts.itemsRoot.Get())
        root->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    if (Data().SpinsCount <= 0 && Countdown()) BindCountdown();
}

void WheelOfLuckScreen::OnHiden() {
    StopCountdown();
}

// Drops the earlier binding first, so that two bindings never write to the same text. Without a
// timer or a label nothing is bound.
void WheelOfLuckScreen::BindCountdown() {
    StopCountdown();
    foundation::Timer* timer = Countdown();
    engine::ui::Text* info = _parts.spinsInfo.Get();
    if (timer && info) _textUpdate = foundation::TimerExtension::BindWithText(*timer, *info);
}

void WheelOfLuckScreen::StopCountdown() {
    if (!_textUpdate) return;
    // The field is emptied before Dispose runs, so a nested call returns at the check above.
    engine::rx::DisposablePtr update = std::move(_textUpdate);
    _textUpdate = nullptr;
    update->Dispose();
}

// Subtracting 360 keeps the angle negative, so the wheel turns clockwise. Sector 2 with offset 10
// gives 10 + 112.5 - 360 = -237.5.
float WheelOfLuckScreen::GetTargetAngle(int index, float offset, float sectorSize) {
    return offset + (sectorSize * static_cast<float>(index) + sectorSize * 0.5f) - 360;
}

// For -237.5, 8 seconds and 180 degrees a second, reaching the target takes 1.32 seconds and the
// rest covers 3.34 turns. The cast drops the fraction, as only whole turns leave the final sector
// unchanged: -237.5 - 1080 = -1317.5. A speed of 0 makes the turn count NaN, which fails the range
// comparison and returns the bare target.
float WheelOfLuckScreen::GetTotalTargetAngle(float target, float rotationTime, float rotationSpeed) {
    const float turns = rotationSpeed * (rotationTime - std::abs(target / rotationSpeed)) / 360;
    if (std::isinf(turns) && turns > 0) return target;
    // A turn count no float can hold as a whole number gives no extra turns rather than undefined behaviour.
    if (!(std::abs(turns) < static_cast<float>(std::numeric_limits<int>::max()))) return target;
    return target + -360.0f * static_cast<float>(static_cast<int>(turns));
}

int WheelOfLuckScreen::SectorAt(float rotation, float sectorSize, int sectors) {
    // Wraps negative angles into 0 to 360: -1317.5 becomes -237.5, then 122.5, which is sector 2.
    // The outer fmod also brings a sum of exactly 360 back to 0.
    const float a = std::fmod(std::fmod(rotation, 360.0f) + 360.0f, 360.0f);
    const int k = static_cast<int>(a / sectorSize);
    return sectors > 0 ? k % sectors : 0;
}

void WheelOfLuckScreen::JigglePointer() {
    engine::GameObject* pointer = _parts.itemPointer.Get();
    if (!pointer) return;
    engine::Transform& t = pointer->GetTransform();
    // The running shake is stopped and the pointer straightened first; otherwise an interrupted
    // shake would leave a tilt for the next one to start from.
    Tweens::Kill(t);
    t.SetLocalRotation(engine::Quaternion::Identity());
    Tweens::ShakeRotation(t, {.duration = 0.1f, .strength = {0, 0, -45}, .vibrato = 10, .randomness = 90});
}

void WheelOfLuckScreen::Rotate(float progress, float totalAngle) {
    // The clamp stops a curve that overshoots from carrying the wheel past its total angle.
    const float rotation = engine::Mathf::Clamp01(rotationSpeedCurve.Evaluate(progress)) * totalAngle;
    if (engine::GameObject* root = _parts.itemsRoot.Get())
        root->GetTransform().SetLocalEulerAngles({0, 0, rotation});
    // A running count of sectors, not wrapped at a full turn: -658.75 degrees gives -14. A frame
    // that crosses several sectors still causes a single jiggle.
    const int item = static_cast<int>(rotation / sectorSize);
    if (item != _lastItemIndex) {
        _lastItemIndex = item;
        _playItemSound.Reset();
    }
    _playItemSound.Execute();
}

engine::tasks::Task<WheelOfLuckScreen::SpinResult> WheelOfLuckScreen::DoSpin() {
    _spinning = true;
    if (foundation::SoundEntry* sound = _parts.rotationSound.Get()) sound->Play();
    if (Countdown())
        BindCountdown();
    else if (engine::ui::Text* info = _parts.spinsInfo.Get())
        info->SetText("");
    for (auto* button : {_parts.spinButton.Get(), _parts.closeButton.Get()})
        if (button) button->GetGameObject().SetActive(false);

    const int sectors = std::max(1, static_cast<int>(Data().Packs.size()));
    const int index = engine::Random::Range(0, sectors);
    // At most 18 degrees either side of the middle, so with 45-degree sectors the stop stays at
    // least 4.5 degrees from a border.
    const float offset = engine::Random::Range(-0.4f * sectorSize, 0.4f * sectorSize);
    const float total =
        GetTotalTargetAngle(GetTargetAngle(index, offset, sectorSize), rotationTime, rotationSpeed);

    engine::Ref<WheelOfLuckScreen> self(this);
    engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    engine::tasks::CompletionSource<void> turned;
    // The handle is kept so that OnDestroy can stop the turn; the last callback completes the task
    // awaited below.
    _rotation = foundation::Executable::Lerp01(
        rotationTime,
        [self, total](float p) {
            if (self) self->Rotate(p, total);
        },
        [turned] { turned.TrySetResult(); });
    auto turning = turned.Task();
    co_await turning;

    auto pause = engine::tasks::Delay(kResultPause, token);
    co_await pause;
    // Null when there are fewer item views than packs; the shake is then skipped and the result
    // carries a zero position.
    ShowerView* view = static_cast<size_t>(index) < _parts.items.size()
                           ? _parts.items[static_cast<size_t>(index)].Get()
                           : nullptr;
    _onGotRewardSound.Play();
    if (view) {
        auto shake =
            Tweens::ShakeScale(
                view->GetTransform(),
                {.duration = kResultShake, .strength = {0.3f, 0.3f, 0}, .vibrato = 10, .randomness = 90})
                .AwaitCompletion();
        co_await shake;
    }
    auto hold = engine::tasks::Delay(kResultHold, token);
    co_await hold;
    // Cleared before the result is handed over, so the owner already sees IsSpinning as false when
    // it resumes.
    _spinning = false;
    co_return SpinResult{index, view ? view->GetTransform().Position() : engine::Vector3{}};
}

void WheelOfLuckScreen::OnDestroy() {
    StopCountdown();
    if (_rotation) _rotation->Dispose();
}

}  // namespace game::screens
