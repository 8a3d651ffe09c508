// The hero's view.
#include "game/play/player_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "engine/rx/frame_streams.h"
#include "engine/tween/tweens.h"
#include "game/foundation/executable.h"
#include "game/foundation/time_manager.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/i_read_only_booster.h"
#include "game/meta/boosters/shild_view.h"

namespace game::play {

using foundation::Executable;

// The model is looked up on each call, so the callers need no null check of their own.
engine::Transform& PlayerView::Model() const {
    engine::GameObject* model = _def.model.Get();
    return model ? model->GetTransform() : GetTransform();
}

// Right, (1, 0): the cosine is 0, acos gives 90, the cross product is -1 and flips it to -90, and
// the return negates it to 90. Up, (0, 1), gives 180 with a cross product of 0, so nothing flips
// and the result is -180.
float PlayerView::AngleOf(engine::Vector2 direction) {
    const float length = direction.Magnitude();
    // A zero direction faces nowhere, and its length would be a divisor below.
    if (length <= 1e-5f) return 0;
    // Unsigned angle to (0, -1), signed by the 2-D cross product with it.
    const float cosine = std::clamp(-direction.y / length, -1.0f, 1.0f);
    // Rounding can carry the ratio just past 1, where acos returns NaN, hence the clamp; the
    // factor turns radians into degrees.
    float a = std::acos(cosine) * 57.29578f;
    if (direction.x * -1.0f - direction.y * 0.0f < 0) a = -a;
    return -a;
}

void PlayerView::OnForceSetPosition(engine::Vector3) {
    // The trail is cleared on both sides of a teleport; there is no trail to draw yet.
}

// Polls the move's token each frame and cancels the pending animations once it is cancelled. The
// watch does not stop when the move's time is over; a later move, a cancel or the end of the view
// stops it.
void PlayerView::StartMove(engine::tasks::CancellationToken token) {
    // Without this, a late cancel of the previous move's token would clear the animations of the
    // new move.
    if (_cancelationChecker) _cancelationChecker->Dispose();
    _cancelationChecker = engine::rx::EveryUpdate().Subscribe([this, token](const int64_t&) {
        if (token.IsCancellationRequested()) Cancel();
    });
    AddTo(_cancelationChecker);
}

void PlayerView::Move(engine::Vector2 direction, float moveTime, engine::tasks::CancellationToken token) {
    _currentAnimatios.Clear();
    ScheduleContactAnimation(moveTime);
    ScheduleRotation(direction, moveTime, 0);
    StartMove(std::move(token));
}

// Here t is the end of segment i, counted from now. With the default times and segments of 0.4 and
// 0.6 s, the contacts play at 0.3 and 0.9 s, and the turns start at 0.05 and 0.55 s.
void PlayerView::Move(const std::vector<engine::Vector2>& directions, const std::vector<float>& moveTimes,
                      engine::tasks::CancellationToken token) {
    _currentAnimatios.Clear();
    float t = 0;
    // When the lists differ in length, the extra entries of the longer one are ignored.
    for (size_t i = 0; i < directions.size() && i < moveTimes.size(); ++i) {
        t += moveTimes[i];
        ScheduleContactAnimation(t);
        ScheduleRotation(directions[i], moveTimes[i], t - moveTimes[i]);
    }
    StartMove(std::move(token));
}

// The contact starts contactAnimationTime before the end of the move. A move no longer than that
// plays it at once, inside this call.
void PlayerView::ScheduleContactAnimation(float moveTime) {
    const float d = std::max(0.0f, moveTime - _def.contactAnimationTime);
    if (d == 0) {
        PlayContact();
        return;
    }
    _currentAnimatios.Add(Executable::Delay(d, [this] { PlayContact(); }));
}

void PlayerView::ScheduleRotation(engine::Vector2 direction, float moveTime, float delay) {
    // The start of the segment is waited for first, then the method runs again without a delay.
    // Both waits sit in the same set, so clearing it stops the turn at either stage.
    if (delay > 0) {
        _currentAnimatios.Add(Executable::Delay(
            delay, [this, direction, moveTime] { ScheduleRotation(direction, moveTime, 0); }));
        return;
    }
    const float d = std::max(0.0f, moveTime * 0.5f - _def.rotationTime);
    if (d == 0) {
        Rotate(direction);
        return;
    }
    _currentAnimatios.Add(Executable::Delay(d, [this, direction] { Rotate(direction); }));
}

void PlayerView::Rotate(engine::Vector2 direction) {
    // Two tweens on one rotation would pull against each other, so the running one ends first.
    _rotation.Kill();
    _rotation = engine::tween::Tweens::LocalRotate(
        Model(), engine::Quaternion::Euler({0, 0, AngleOf(direction)}), _def.rotationTime);
}

// Replaces the running turn only; turns a move has scheduled stay pending and can still replace
// this one.
void PlayerView::SetRotation(float localAngleZ) {
    _rotation.Kill();
    _rotation = engine::tween::Tweens::LocalRotate(Model(), engine::Quaternion::Euler({0, 0, localAngleZ}),
                                                   _def.rotationTime);
}

void PlayerView::PlayContact() {
    // Counted before the hook, so an override of OnContact reads a number that includes this
    // contact.
    ++_contacts;
    OnContact();
}

// Drops only what has not started or runs in the set; a turn already under way is held in
// _rotation and finishes.
void PlayerView::Cancel() {
    if (_cancelationChecker) _cancelationChecker->Dispose();
    _currentAnimatios.Clear();
}

void PlayerView::SetOverlay(engine::Color color, float factor) {
    _overlayColor = color;
    _overlayFactor = factor;
    OnAppearanceChanged();
}

void PlayerView::OnDeath() {
    _currentAnimatios.Clear();
    foundation::TimeManager::Slow(0.15f, 1.0f);
    engine::tween::Tweens::Scale(Model(), _def.onDeadScale, _def.deadEffectDuration);
    SetOverlay(_def.onDeadColor, 0);
    // The fade shares the set with the move animations, so it is added after the clear above.
    // Whatever clears the set before the fade ends also drops the Hide that follows it.
    _currentAnimatios.Add(Executable::Lerp01(
        _def.deadEffectDuration, [this](float p) { SetOverlay(_def.onDeadColor, p); }, [this] { Hide(); }));
    engine::Engine::Current().Service<engine::platform::Haptics>().Play(
        engine::platform::HapticPreset::HeavyImpact);
}

void PlayerView::OnRevive() {
    // Undoes the growth of the death tween by setting the scale to 1, not to a remembered size.
    Model().SetLocalScale({1, 1, 1});
    Show();
}

void PlayerView::Show() {
    // Set before SetOverlay, which calls OnAppearanceChanged, so the hook already sees the model
    // as visible.
    _visible = true;
    SetOverlay(_overlayColor, 0);
}

void PlayerView::Hide() {
    _visible = false;
    OnAppearanceChanged();
}

void PlayerView::SetImmortal(bool isImmortal) {
    // Each call stops the earlier blinking first, so switching on twice restarts the blink and
    // does not run two at once.
    if (_immortality) _immortality->Dispose();
    _immortality.reset();
    if (!isImmortal) {
        SetOverlay(_def.onDeadColor, 0);
        return;
    }
    SetOverlay(_def.onImmortalColor, 0);
    const double start = engine::Time::Elapsed();
    _immortality = engine::rx::EveryUpdate().Subscribe([this, start](const int64_t&) {
        // A triangle wave with a period of 2b. With b = 0.2 and an alpha of 0.5 the strength is 0
        // at the start, 0.25 at 0.1 s, 0.5 at 0.2 s and 0 again at 0.4 s. The blink time must be
        // above 0, as it is a divisor.
        const float b = _def.onImmortalBlinkTime;
        const float t = static_cast<float>(engine::Time::Elapsed() - start);
        const float phase = std::clamp(std::fmod(t, 2 * b), 0.0f, 2 * b);
        SetOverlay(_def.onImmortalColor,
                   std::clamp((b - std::abs(phase - b)) / b, 0.0f, 1.0f) * _def.onImmortalAlpha);
    });
    AddTo(_immortality);
}

meta::ShildView* PlayerView::ShieldView() const {
    return _def.shildView.Get();
}

void PlayerView::OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    if (!booster || booster->ID() != meta::BoosterIDs::Name(meta::BoosterID::Shild)) return;
    if (!_def.shildView) {
        engine::GameObject* shield = engine::GameObject::Create("Shield", &GetTransform());
        _def.shildView = shield->AddComponent<meta::ShildView>();
    }
    _def.shildView->Show();
    // The watch of an earlier shield would otherwise hide the view while the new one still runs.
    if (_shildWatch) _shildWatch->Dispose();
    // The callback holds this reference and not the player view, and checks it before use, since
    // the shield's view may be gone by then.
    engine::Ref<meta::ShildView> view = _def.shildView;
    _shildWatch = booster->IsActive()
                      .AsObservable()
                      .Where([](const bool& active) { return !active; })
                      .Take(1)
                      .Subscribe([view](const bool&) {
                          if (meta::ShildView* v = view.Get()) v->Hide();
                      });
    AddTo(_shildWatch);
}

void PlayerView::OnDispose() {
    _currentAnimatios.Dispose();
    // The turn is not part of the set disposed above, so it is stopped separately.
    _rotation.Kill();
}

}  // namespace game::play
