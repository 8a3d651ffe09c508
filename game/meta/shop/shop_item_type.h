// The kind of a shop item, for screens and analytics.
#pragma once

#include <string_view>
#include <utility>

#include "engine/serial/enum_names.h"

namespace game::meta {

enum class ShopItemType { Currency = 0, Bundl = 1, Offer = 2 };

}  // namespace game::meta

template <>
struct engine::serial::EnumNames<game::meta::ShopItemType> {
    static constexpr std::pair<game::meta::ShopItemType, std::string_view> values[] = {
        {game::meta::ShopItemType::Currency, "Currency"},
        {game::meta::ShopItemType::Bundl, "Bundl"},
        {game::meta::ShopItemType::Offer, "Offer"},
    };
};
