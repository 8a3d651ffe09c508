// The five fields shared by the hero's death and near-death messages.
#pragma once

#include "engine/core/object.h"

namespace game::play {
// Carries who was hit, the owner, the score, the damage and the killer as one plain value that
// message types inherit.
class IDamageable;
}

namespace game::level {

class IDamageSource;

struct DamageEventFields {
    DamageEventFields() = default;
    // lastScore and damage are neighbouring ints: swapped arguments would still compile.
    DamageEventFields(engine::Ref<play::IDamageable> source, engine::Ref<engine::Object> owner, int lastScore,
                      int damage, engine::Ref<IDamageSource> killer)
        : Source(std::move(source)),
          Owner(std::move(owner)),
          LastScore(lastScore),
          Damage(damage),
          Killer(std::move(killer)) {}
    engine::Ref<play::IDamageable> Source;
    engine::Ref<engine::Object> Owner;
    int LastScore = 0;
    int Damage = 0;
    engine::Ref<IDamageSource> Killer;
};

}  // namespace game::level
