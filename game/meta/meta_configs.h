// The configuration assets of resources, boosters, the wheel and the shop, loaded together and checked
// against each other.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "game/meta/boosters/boosters_pricing.h"
#include "game/meta/boosters/boosters_view_data_config.h"
#include "game/meta/resources_config.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/shop/shop_catalogue.h"
#include "game/meta/wheel/wheel_of_luck_config.h"

namespace game::meta {

struct MetaConfigs {
    std::shared_ptr<ResourcesConfig> resources;
    std::shared_ptr<ResourcesViewDataConfig> resourcesView;
    std::shared_ptr<BoostersPricing> boosterPrices;
    std::shared_ptr<BoostersViewDataConfig> boostersView;
    std::shared_ptr<WheelOfLuckConfig> wheel;
    std::shared_ptr<ShopCatalogue> shop;

    // The "$type"s of every asset above and of what they hold.
    static void RegisterTypes();
    // One asset read at once; a missing file or a bad entry throws an error naming the asset and field.
    template <class T>
    static std::shared_ptr<T> Load(engine::assets::AssetCatalogue& catalogue, const std::string& key) {
        std::string error;
        std::shared_ptr<T> value;
        if (!engine::assets::AssetCatalogue::ReadRecord(catalogue.Root(), key, value, error))
            throw engine::serial::SerialError(key, "", error);
        if (!value) throw engine::serial::SerialError(key, "", "the asset is empty");
        return value;
    }
    // All six, then Validate.
    static MetaConfigs LoadAll(engine::assets::AssetCatalogue& catalogue);
    // What no single asset can check: every resource a sector, reward, pack or price names has view data,
    // and every price is paid in a resource of the resources configuration. Throws naming the asset and
    // field.
    void Validate() const;
};

}  // namespace game::meta
