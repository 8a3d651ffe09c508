// The booster registry's per-name operations for a booster in hand.
#pragma once

#include "game/meta/boosters/boosters_controller.h"

namespace game::meta {

struct BoostersExtensions {
    static BoosterUseResult UseBooster(BoostersController& controller, const IReadOnlyBooster& booster) {
        return controller.UseBooster(booster.ID());
    }
    static int GetCount(const BoostersController& controller, const IReadOnlyBooster& booster) {
        return controller.GetCount(booster.ID());
    }
};

}  // namespace game::meta
