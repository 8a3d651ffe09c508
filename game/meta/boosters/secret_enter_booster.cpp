// The secret entrance booster.
#include "game/meta/boosters/secret_enter_booster.h"

#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"
#include "game/level/grid_behaviour.h"
#include "game/level/secret_wall_factory.h"
#include "game/level/walls/secret_level_part_controller.h"
#include "game/level/walls/secret_wall.h"
#include "game/play/camera_controller.h"
#include "game/play/container_ids.h"
#include "game/play/player_behaviour.h"

namespace game::meta {

// Shows the player where the secret entrance is by letting the camera follow a helper transform
// from the hero to the wall and back. FindEnter decides whether there is a wall to reveal, Use
// runs the flight and its pauses as one coroutine, and Finish restores camera and input. Dispose
// only cancels the token; the coroutine then leaves its steps and reaches Finish by the same path
// as a full flight.
SecretEnterBooster::SecretEnterBooster() : Booster(BoosterID::Secret) {}

SecretEnterBooster::~SecretEnterBooster() {
    Dispose();
}

void SecretEnterBooster::Inject(engine::di::Injector& in) {
    in(_camera);
    in.Id(play::ContainerIDs::SECRET_BOOSTER_TR, _transition);
}

bool SecretEnterBooster::FindEnter(engine::Ref<level::SecretWall>& enter,
                                   engine::Ref<play::PlayerBehaviour>& player) const {
    // Each link of the chain may be missing, and a missing one leads to a null wall and so to
    // false. Both output references are written whatever the answer is.
    level::GridBehaviour* grid = CurrentGrid();
    const level::SecretLevelPartController* part = grid ? grid->SecretPart() : nullptr;
    level::CellBehaviour* cell = part ? part->MainEnter() : nullptr;
    auto factory = cell ? cell->Get<level::SecretWallFactory>() : nullptr;
    enter = factory ? factory->Item() : nullptr;
    player = CurrentHero();
    level::SecretWall* wall = enter.Get();
    // The test of the active flag keeps a second flight from starting while one is running.
    return wall && !wall->IsMarkShown() && !wall->IsDestroyed() && !_isActive.Value();
}

void SecretEnterBooster::CheckAvailability() {
    engine::Ref<level::SecretWall> enter;
    engine::Ref<play::PlayerBehaviour> player;
    _isAvailable.SetValue(!_isLocked.Value() && FindEnter(enter, player));
}

bool SecretEnterBooster::CanBeUsed() const {
    engine::Ref<level::SecretWall> enter;
    engine::Ref<play::PlayerBehaviour> player;
    // Stricter than the availability check, which does not ask for a living hero.
    return FindEnter(enter, player) && player.IsAlive();
}

engine::tasks::Task<void> SecretEnterBooster::Fly(engine::Vector3 to,
                                                  engine::tasks::CancellationToken token) {
    engine::Transform* transition = _transition.Get();
    if (!transition) co_return;
    // The time follows from the distance, so the speed is the same on every flight: 12 units at 6
    // per second take 2 seconds.
    const float time = (to - transition->Position()).Magnitude() / kFlightSpeed;
    engine::tween::Tween move = engine::tween::Tweens::Move(*transition, to, time);
    // A cut-short flight stops where it is.
    engine::rx::DisposablePtr stop = token.Register([move]() mutable { move.Kill(false); });
    engine::tasks::Task<void> flown = move.AwaitCompletion();
    co_await flown;
    // The flight is over, so a later cancel no longer has to reach this tween.
    stop->Dispose();
    // The wait can also end because the tween was killed. Throwing here makes Use skip its
    // remaining steps.
    token.ThrowIfCancellationRequested();
}

engine::tasks::Task<void> SecretEnterBooster::Use() {
    // Wall and hero are stored in members because Finish needs them too. A refused use returns
    // before input or camera is touched.
    if (!FindEnter(_enter, _player) || !_player) co_return;
    _cancellation = std::make_shared<engine::tasks::CancellationTokenSource>();
    const engine::tasks::CancellationToken token = _cancellation->Token();
    _isActive.SetValue(true);
    _isAvailable.SetValue(false);
    if (play::IInput* input = _player->Input()) input->SetInteractable(false);
    if (engine::Transform* transition = _transition.Get()) {
        // The transform is put on the hero before the camera follows it, so the flight starts from
        // there.
        transition->SetPosition(_player->GetTransform().Position());
        if (play::CameraController* camera = _camera.Get()) camera->SetTarget(transition);
    }
    // For an entrance 12 units away and a hero that stays put, the steps take 2 + 0.3 + 1 + 2 +
    // 0.3 = 5.6 seconds.
    try {
        engine::tasks::Task<void> there = Fly(_enter->GetTransform().Position(), token);
        co_await there;
        engine::tasks::Task<void> before = engine::tasks::Delay(kPauseBefore, token);
        co_await before;
        // Looked up again because the wall may have been destroyed during the flight or the pause.
        if (level::SecretWall* wall = _enter.Get()) wall->ShowMark();
        engine::tasks::Task<void> atMark = engine::tasks::Delay(kPauseAtMark, token);
        co_await atMark;
        if (play::PlayerBehaviour* hero = _player.Get()) {
            engine::tasks::Task<void> back = Fly(hero->GetTransform().Position(), token);
            co_await back;
        }
        engine::tasks::Task<void> after = engine::tasks::Delay(kPauseAfter, token);
        co_await after;
    } catch (const engine::tasks::OperationCanceled&) {
        // Cut short: what is left happens at once.
    }
    // Reached after a full flight and after a cancelled one, so the input switched off above comes
    // back in both cases.
    Finish();
}

void SecretEnterBooster::Finish() {
    // After a full flight the mark is already shown and this does nothing; it matters when the
    // flight was cut before the mark.
    if (level::SecretWall* wall = _enter.Get(); wall && !wall->IsMarkShown() && !wall->IsDestroyed())
        wall->ShowMark();
    if (play::PlayerBehaviour* hero = _player.Get()) {
        if (play::CameraController* camera = _camera.Get()) camera->SetTarget(&hero->GetTransform());
        if (play::IInput* input = hero->Input()) input->SetInteractable(true);
    }
    _cancellation.reset();
    _isActive.SetValue(false);
}

void SecretEnterBooster::Dispose() {
    // The local copy keeps the source alive during Cancel, as the resumed Use may reach Finish,
    // which resets the member. With no flight running there is nothing to cancel.
    if (auto cancellation = _cancellation) cancellation->Cancel();
}

}  // namespace game::meta
