// Loading and cross-checking the meta configuration.
#include "game/meta/meta_configs.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "game/meta/boosters/booster_id.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/simple_reward_pack.h"

namespace game::meta {

namespace {

using engine::serial::SerialError;

// Every pack a reward can grant, with its field path below the reward.
void PacksOf(const IReward* reward, const std::string& path,
             const std::function<void(const IReadOnlyResourcePack&, const std::string&)>& visit) {
    // The first matching kind wins. A null reward fails all three casts and, like a reward of
    // another kind, reports nothing.
    if (auto* single = dynamic_cast<const ResourceReward*>(reward)) {
        visit(single->Pack(), path + "._pack");
    } else if (auto* list = dynamic_cast<const ResourcesListReward*>(reward)) {
        for (std::size_t i = 0; i < list->Packs().size(); ++i)
            visit(list->Packs()[i], fmt::format("{}._packs[{}]", path, i));
    } else if (auto* pack = dynamic_cast<const IRewardPack*>(reward)) {
        // Unpack returns its list by value, so it is kept here while the recursion works on raw
        // pointers from it. If the second reward of a pack at "_items[2]._reward" is a
        // ResourceReward, its path becomes "_items[2]._reward._rewards[1]._pack".
        auto rewards = pack->Unpack();
        for (std::size_t i = 0; i < rewards.size(); ++i)
            PacksOf(rewards[i].get(), fmt::format("{}._rewards[{}]", path, i), visit);
    }
}

}  // namespace

// Has to run before the first asset is read, because entries stored with a "$type" can only be
// built once that type is registered.
void MetaConfigs::RegisterTypes() {
    ResourcesConfig::RegisterType();
    ResourcesViewDataConfig::RegisterType();
    BoostersPricing::RegisterType();
    BoostersViewDataConfig::RegisterType();
    WheelOfLuckConfig::RegisterType();
    ShopCatalogue::RegisterType();
}

// Registers the types, reads the assets one after another and then checks them as a set. The first
// failure throws, so a caller gets either a complete, validated set or an exception, never a
// partly filled one.
MetaConfigs MetaConfigs::LoadAll(engine::assets::AssetCatalogue& catalogue) {
    RegisterTypes();
    MetaConfigs c;
    c.resources = Load<ResourcesConfig>(catalogue, ResourcesConfig::PATH);
    c.resourcesView = Load<ResourcesViewDataConfig>(catalogue, ResourcesViewDataConfig::PATH);
    c.boosterPrices = Load<BoostersPricing>(catalogue, BoostersPricing::PATH);
    c.boostersView = Load<BoostersViewDataConfig>(catalogue, BoostersViewDataConfig::PATH);
    c.wheel = Load<WheelOfLuckConfig>(catalogue, WheelOfLuckConfig::PATH);
    c.shop = Load<ShopCatalogue>(catalogue, ShopCatalogue::PATH);
    c.Validate();
    return c;
}

// Stops at the first problem, going through resources, boosters, booster prices, the wheel and
// then the shop. Null assets have their own section skipped, with two exceptions: without
// resourcesView each shown call throws, and without resources each price fails known.
void MetaConfigs::Validate() const {
    // The asset and path name the place that mentions the id, while the message names the view
    // data asset that lacks it.
    auto shown = [&](const std::string& id, const char* asset, const std::string& path) {
        if (!resourcesView || !resourcesView->Has(id))
            throw SerialError(asset, path,
                              fmt::format("'{}' has no view data in {}", id, ResourcesViewDataConfig::PATH));
    };
    auto known = [&](const std::string& id, const char* asset, const std::string& path) {
        // A null configuration becomes an empty list, so every id is then rejected instead of a
        // null pointer being read.
        const auto kinds = resources ? resources->Resources() : std::vector<ResourceTemplate>{};
        if (std::none_of(kinds.begin(), kinds.end(), [&](const ResourceTemplate& k) { return k.ID() == id; }))
            throw SerialError(asset, path,
                              fmt::format("'{}' is not a resource of {}", id, ResourcesConfig::PATH));
    };
    // The asset pointer is captured by value because the returned lambda outlives this call's
    // parameter. The reference to shown stays valid, as the visitors are used only within
    // Validate.
    auto visitPack = [&](const char* asset) {
        return [&, asset](const IReadOnlyResourcePack& pack, const std::string& path) {
            shown(pack.Resource().ID(), asset, path);
        };
    };

    if (resources) {
        const auto kinds = resources->Resources();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            shown(kinds[i].ID(), ResourcesConfig::PATH, fmt::format("_resources[{}]", i));
        shown(resources->GetChestReward().Resource().ID(), ResourcesConfig::PATH, "_chestReward");
    }
    // A booster's name serves as its view data id. The ids come from code and not from an asset,
    // so a failure points at the view data itself.
    for (BoosterID id : BoosterIDs::All) shown(BoosterIDs::Name(id), ResourcesViewDataConfig::PATH, "_data");
    if (boosterPrices)
        for (std::size_t i = 0; i < boosterPrices->Prices().size(); ++i) {
            const std::string& id = boosterPrices->Prices()[i].Price().Resource().ID();
            // Checked before shown, so a misspelt resource is reported as unknown and not as
            // lacking view data.
            known(id, BoostersPricing::PATH, fmt::format("_prices[{}]._price", i));
            shown(id, BoostersPricing::PATH, fmt::format("_prices[{}]._price", i));
        }
    if (wheel)
        for (std::size_t i = 0; i < wheel->Packs().size(); ++i)
            shown(wheel->Packs()[i].Resource().ID(), WheelOfLuckConfig::PATH, fmt::format("_data[{}]", i));
    if (!shop) return;
    auto items = [&](const std::vector<std::shared_ptr<IShopItem>>& list, const char* field) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = fmt::format("{}[{}]", field, i);
            known(list[i]->Price().CurrencyID(), ShopCatalogue::PATH, path + "._price._resourceID");
            shown(list[i]->Price().CurrencyID(), ShopCatalogue::PATH, path + "._price._resourceID");
            // Rewards get only the view data check, so they may name an id that the resources
            // configuration does not list; prices may not.
            PacksOf(list[i]->Reward().get(), path + "._reward", visitPack(ShopCatalogue::PATH));
            // Items with a reward list have each of its entries checked as well. For the third
            // reward of the second offer, the path starts with "_offers[1]._rewards[2]".
            if (auto* multi = dynamic_cast<const IMultiRewardShopItem*>(list[i].get())) {
                auto extra = multi->Rewards();
                for (std::size_t j = 0; j < extra.size(); ++j)
                    PacksOf(extra[j].get(), fmt::format("{}._rewards[{}]", path, j),
                            visitPack(ShopCatalogue::PATH));
            }
        }
    };
    items(shop->Items(), "_items");
    items(shop->Offers(), "_offers");
    items(shop->AltItems(), "_altItems");
}

}  // namespace game::meta
