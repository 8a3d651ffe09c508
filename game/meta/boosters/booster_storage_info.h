// A registered booster with its count, as the booster panel lists them.
#pragma once

#include <memory>

#include "game/meta/boosters/i_read_only_booster.h"

namespace game::meta {

struct BoosterStorageInfo {
    std::shared_ptr<IReadOnlyBooster> Booster;
    int Count = 0;
};

}  // namespace game::meta
