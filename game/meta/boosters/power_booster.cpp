// The power booster.
#include "game/meta/boosters/power_booster.h"

#include "engine/core/math.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"

namespace game::meta {

// Raises the hero's score once, by the gap between the multiplied and the current score, so the
// effect begins and ends within one Use. Availability follows the lock alone, while CanBeUsed and
// Use ask for a hero with scores.
PowerBooster::PowerBooster(float coeff) : Booster(BoosterID::Power), _coeff(coeff) {
    _isAvailable.SetValue(true);
}

int PowerBooster::Bonus(float coeff, int score) {
    // With a coefficient of 1.5, a score of 5 gives 7.5, rounded to 8, so the bonus is 3; a score
    // of 3 gives 4.5, rounded to 4, so the bonus is 1.
    return engine::Mathf::RoundToInt(coeff * static_cast<float>(score)) - score;
}

bool PowerBooster::CanBeUsed() const {
    play::PlayerBehaviour* hero = CurrentHero();
    return hero && hero->Scores();
}

engine::tasks::Task<void> PowerBooster::Use() {
    _player = CurrentHero();
    play::PlayerBehaviour* hero = _player.Get();
    if (!hero || !hero->Scores()) co_return;
    _isActive.SetValue(true);
    const int bonus = Bonus(_coeff, hero->Scores()->Scores().Value());
    // For a positive score, a coefficient of 1 or less yields no positive bonus, and the score is
    // left alone.
    if (bonus > 0) hero->AddScores(bonus);
    _isActive.SetValue(false);
}

}  // namespace game::meta
