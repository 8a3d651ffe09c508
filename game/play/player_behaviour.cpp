// The hero's wiring and its game-flow operations.
#include "game/play/player_behaviour.h"

#include "engine/rx/add_to.h"
#include "engine/rx/message_broker.h"
#include "game/foundation/executable.h"
#include "game/level/grid_behaviour.h"
#include "game/play/damageable_provider.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_scores.h"
#include "game/play/player_view.h"

namespace game::play {

// Wires the hero's parts together and passes game-flow operations on to them. Init prepares the
// score, then the movement, and subscribes the label and Death to the score's streams. A death
// stops the movement and is published to the message broker; UndoAction then resumes movement and
// takes back the position, while Revive restores the score and grants a spell of invincibility.
// Subscriptions and timers gather in one composite that Dispose releases.
PlayerBehaviour::PlayerBehaviour() = default;
PlayerBehaviour::~PlayerBehaviour() = default;

IDamageable* PlayerBehaviour::Damageable() const {
    return _def.scores.get();
}

level::CellBehaviour* PlayerBehaviour::CurrentCell() const {
    MovementBehaviour* movement = Movement();
    return movement ? movement->CurrentCell() : nullptr;
}

// Reads the combined flag that SetInvincible writes into the score object, not the reason mask.
bool PlayerBehaviour::IsInivincible() const {
    return _def.scores && _def.scores->IsInivincible;
}

// Tests one reason's bit: with Finish and Shield held the mask is 5, so asking for Revive gives 5
// & 2 = 0, false.
bool PlayerBehaviour::IsInvincibleFor(InvincibilityReason reason) const {
    return (_invincibility & static_cast<unsigned>(reason)) != 0;
}

engine::tasks::Task<void> PlayerBehaviour::Init(level::LevelBehaviour& level, level::GridBehaviour& levelGrid,
                                                level::CellBehaviour& cell) {
    grid = &levelGrid;
    if (!_def.scores) _def.scores = std::make_shared<PlayerScores>();
    if (DamageableProvider* provider = _def.damageableProvider.Get()) provider->Assign(_def.scores);
    // Creates the score property, so it must come before the label reads the value and before the
    // subscriptions below.
    _def.scores->Init(data ? data->StartScores : 0, engine::Ref<engine::Object>(this));
    if (_def.scoreRenderer) _def.scoreRenderer->Render(_def.scores->Scores().Value());
    if (MovementBehaviour* movement = Movement(); movement && _def.movement)
        movement->Init(_def.movement, _def.input, engine::Ref<IPlayerAnimation>(View()), _def.scores,
                       levelGrid);
    // Emptied first so that a repeated Init does not list the movement twice.
    stopables.clear();
    if (_def.movement) stopables.push_back(_def.movement);

    // A local copy lets the subscription share ownership of the label instead of reaching it
    // through this.
    std::shared_ptr<level::IScoreRenderer> label = _def.scoreRenderer;
    if (label)
        disposables.Add(
            _def.scores->ScoresAsObservable().Subscribe([label](const int& s) { label->Render(s); }));
    disposables.Add(
        _def.scores->DeathAsObservable().Subscribe([this](const level::DeathData& d) { Death(d); }));
    if (_def.movement) disposables.Add(_def.movement);
    disposables.Add(engine::rx::Disposable::Create([scores = _def.scores] { scores->Dispose(); }));
    if (MovementBehaviour* movement = Movement()) {
        // Held as a Ref and checked on disposal, because the movement component may be gone before
        // the hero is disposed.
        engine::Ref<MovementBehaviour> ref(movement);
        disposables.Add(engine::rx::Disposable::Create([ref] {
            if (MovementBehaviour* m = ref.Get()) m->Dispose();
        }));
    }
    engine::rx::AddTo(engine::rx::Disposable::Create([this] { Dispose(); }), GetGameObject());
    // The base part is awaited last, so the hero is fully wired by the time it runs.
    co_await BaseContentBehaviour<>::Init(level, levelGrid, cell);
}

// The hero's own view, label and movement react before the message goes out, so its receivers find
// the movement already stopped.
void PlayerBehaviour::Death(const level::DeathData& deathData) {
    if (PlayerView* view = View()) view->OnDeath();
    if (_def.scoreRenderer) _def.scoreRenderer->Hide();
    StopOrResumeActions(true);
    engine::rx::MessageBroker::Default().Publish(deathData);
}

void PlayerBehaviour::UndoAction() {
    if (PlayerView* view = View()) view->OnUndoMove();
    StopOrResumeActions(false);
    // The position only: the hero stays dead (and its score as it was) until Revive.
    if (MovementBehaviour* movement = Movement()) movement->UndoMove(false);
}

void PlayerBehaviour::Revive() {
    if (!_def.scores) return;
    // Clears the dead flag and switches the damage collider back on, besides restoring the score.
    _def.scores->Undo();
    PlayerView* view = View();
    if (view) {
        view->OnRevive();
        view->SetImmortal(true);
    }
    SetInvincible(InvincibilityReason::Revive, true);
    // Drops a timer still running from an earlier revive. Otherwise, with a second revive 2
    // seconds after the first, the old timer would end the new 3-second protection after 1 second.
    if (_invincibilityFromRevive) _invincibilityFromRevive->Dispose();
    engine::Ref<PlayerBehaviour> self(this);
    // The callback goes through a Ref because the hero may be destroyed during the delay.
    _invincibilityFromRevive = foundation::Executable::Delay(kReviveInvincibility, [self] {
        PlayerBehaviour* hero = self.Get();
        if (!hero) return;
        if (PlayerView* v = hero->View()) v->SetImmortal(false);
        hero->SetInvincible(InvincibilityReason::Revive, false);
    });
    disposables.Add(_invincibilityFromRevive);
    if (_def.scoreRenderer) _def.scoreRenderer->Show(0);
}

// Reasons are bits that are set and cleared separately: with Revive and Shield held the mask is 6,
// and ending Revive leaves 4, so the hero stays invincible. Setting a reason twice still takes
// only one clear to end it.
void PlayerBehaviour::SetInvincible(InvincibilityReason reason, bool invincible) {
    if (invincible)
        _invincibility |= static_cast<unsigned>(reason);
    else
        _invincibility &= ~static_cast<unsigned>(reason);
    // The score object knows only yes or no, so the flag must be refreshed after each change of
    // the mask.
    if (_def.scores) _def.scores->IsInivincible = _invincibility != 0;
}

void PlayerBehaviour::StopOrResumeActions(bool isStop) {
    for (auto& s : stopables) isStop ? s->Stop() : s->Resume();
}

void PlayerBehaviour::AddScores(int additionalScores) {
    if (_def.scores) _def.scores->AddScores(additionalScores);
}

void PlayerBehaviour::OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    if (PlayerView* view = View()) view->OnBoosterUsed(booster);
}

void PlayerBehaviour::Dispose() {
    disposables.Dispose();
}

void PlayerBehaviour::OnDestroy() {
    Dispose();
}

}  // namespace game::play
