// The hero: the start cell's content, tying its score, movement, input, label and view together, and the
// operations the game flow uses on it (death, undo, revive, invincibility, score gain).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/rx/composite_disposable.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/death_data.h"
#include "game/level/i_score_renderer.h"
#include "game/level/player_content_data.h"
#include "game/play/i_input.h"
#include "game/play/i_movement.h"
#include "game/play/i_stopable.h"

namespace game::meta {
class IReadOnlyBooster;
}

namespace game::play {

class MovementBehaviour;
class PlayerScores;
class PlayerView;
class DamageableProvider;
class IDamageable;

class PlayerBehaviour : public level::BaseContentBehaviour<level::PlayerContentData> {
public:
    static constexpr float kReviveInvincibility = 3.0f;

    // Why the hero cannot lose score; it is invincible while any reason holds, so one ending (a shield
    // running out) leaves the others (the finish) in force.
    enum class InvincibilityReason : unsigned { Finish = 1, Revive = 2, Shield = 4 };

    // The collaborators the hero's template sets.
    struct Def {
        std::shared_ptr<IInput> input;
        std::shared_ptr<IMovement> movement;
        engine::Ref<MovementBehaviour> movementBehaviour;
        std::shared_ptr<PlayerScores> scores;
        engine::Ref<DamageableProvider> damageableProvider;
        std::shared_ptr<level::IScoreRenderer> scoreRenderer;
        engine::Ref<PlayerView> view;
    };
    PlayerBehaviour();
    ~PlayerBehaviour() override;
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    engine::tasks::Task<void> Init(level::LevelBehaviour& level, level::GridBehaviour& grid,
                                   level::CellBehaviour& cell) override;

    IDamageable* Damageable() const;
    PlayerScores* Scores() const { return _def.scores.get(); }
    IInput* Input() const { return _def.input.get(); }
    MovementBehaviour* Movement() const { return _def.movementBehaviour.Get(); }
    PlayerView* View() const { return _def.view.Get(); }
    level::CellBehaviour* CurrentCell() const;
    bool IsInivincible() const;
    bool IsInvincibleFor(InvincibilityReason reason) const;

    void Death(const level::DeathData& deathData);
    void UndoAction();
    void Revive();
    void SetInvincible(InvincibilityReason reason, bool invincible);
    void StopOrResumeActions(bool isStop);
    void AddScores(int additionalScores);
    // Shows a booster on the hero (the shield while it runs).
    void OnBoosterUsed(const std::shared_ptr<meta::IReadOnlyBooster>& booster);
    void Dispose();

    void OnDestroy() override;

private:
    Def _def;
    engine::Ref<level::GridBehaviour> grid;
    engine::rx::CompositeDisposable disposables;
    std::vector<std::shared_ptr<IStopable>> stopables;
    engine::rx::DisposablePtr _invincibilityFromRevive;
    unsigned _invincibility = 0;
};

}  // namespace game::play
