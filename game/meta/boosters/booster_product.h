// What the buy-booster dialog offers: the booster, its price and look, and whether it is free or new.
#pragma once

#include <memory>

#include "game/meta/boosters/boosters_view_data_config.h"
#include "game/meta/boosters/i_read_only_booster.h"

namespace game::meta {

struct BoosterProduct {
    BoosterProduct() = default;
    BoosterProduct(std::shared_ptr<IReadOnlyBooster> booster, int price, BoosterViewData viewData,
                   bool isFree, bool isNew)
        : Booster(std::move(booster)),
          Price(price),
          ViewData(std::move(viewData)),
          IsFree(isFree),
          IsNew(isNew) {}
    std::shared_ptr<IReadOnlyBooster> Booster;
    int Price = 0;
    BoosterViewData ViewData;
    bool IsFree = false;
    bool IsNew = false;
};

}  // namespace game::meta
