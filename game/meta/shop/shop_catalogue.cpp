// The shop catalogue.
#include "game/meta/shop/shop_catalogue.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "engine/serial/type_registry.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/simple_reward_pack.h"

namespace game::meta {

// Sets up and checks what the shop sells: items, offers and alternatives. RegisterType ties each
// stored type name to its class under the base type that the fields hold, so it has to run before
// a catalogue is read. AfterRead then validates the lists that lookups such as TryGetSubstitute go
// through.
void ShopCatalogue::RegisterType() {
    using engine::serial::TypeRegistry;
    TypeRegistry<ShopCatalogue>::Register<ShopCatalogue>(TypeName);
    TypeRegistry<ShopItemAsset>::Register<ShopItemAsset>("ShopItemAsset");
    TypeRegistry<ShopItemAsset>::Register<MultiRewarShopItemAsset>("MultiRewarShopItemAsset");
    TypeRegistry<RewardAsset>::Register<ResourceReward>("ResourceReward");
    TypeRegistry<RewardAsset>::Register<ResourcesListReward>("ResourcesListReward");
    TypeRegistry<RewardPackAsset>::Register<SimpleRewardPack>("SimpleRewardPack");
    TypeRegistry<AvailabilityValidator>::Register<SinglePurchaseValidator>("SinglePurchaseValidator");
    TypeRegistry<AvailabilityValidator>::Register<CooldownValidator>("CooldownValidator");
    TypeRegistry<AvailabilityValidator>::Register<ExpirationDateValidator>("ExpirationDateValidator");
}

ShopCatalogue::ShopCatalogue(std::vector<std::shared_ptr<ShopItemAsset>> items,
                             std::vector<std::shared_ptr<ShopItemAsset>> offers,
                             std::vector<std::shared_ptr<ShopItemAsset>> altItems, float hoursOffersDuration)
    : _items(std::move(items)),
      _hoursOffersDuration(hoursOffersDuration),
      _offers(std::move(offers)),
      _altItems(std::move(altItems)) {}

foundation::TimeSpan ShopCatalogue::OffersDuration() const {
    // Half an hour, 0.5, becomes 1800 seconds; the value is widened to double before it is
    // multiplied.
    return foundation::SecondsToTimeSpan(static_cast<double>(_hoursOffersDuration) * 3600.0);
}

// An available item gets no substitute: the result is false and `other` is null. Otherwise the
// first alternative with the same id wins, whether or not it is available itself, so the caller
// still has to ask it.
bool ShopCatalogue::TryGetSubstitute(const IShopItem& item, std::shared_ptr<IShopItem>& other) const {
    other = nullptr;
    if (item.IsAvailable()) return false;
    for (const auto& alt : _altItems)
        if (alt && alt->ID() == item.ID()) {
            other = alt;
            return true;
        }
    return false;
}

void ShopCatalogue::AfterRead(engine::serial::SerialContext& ctx) {
    // One set serves both lists, so an offer that repeats an item's id is caught too.
    std::set<std::string> ids;
    auto check = [&](const std::vector<std::shared_ptr<ShopItemAsset>>& list, const char* field,
                     bool unique) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The id check below dereferences the entry, so it relies on Fail not returning.
            if (!list[i]) ctx.Fail(fmt::format("{}[{}]: the item is missing", field, i));
            if (unique && !ids.insert(list[i]->ID()).second)
                ctx.Fail(fmt::format("{}[{}]._id: '{}' is used twice", field, i, list[i]->ID()));
        }
    };
    check(_items, "_items", true);
    check(_offers, "_offers", true);
    // Alternatives may repeat ids, because TryGetSubstitute finds them by the id of the item they
    // replace.
    check(_altItems, "_altItems", false);
    // The finite test is needed because NaN compares false with 0 and would pass the second test.
    if (!std::isfinite(_hoursOffersDuration) || _hoursOffersDuration <= 0)
        ctx.Fail(fmt::format("_hoursOffersDuration: must be above 0, got {}", _hoursOffersDuration));
}

}  // namespace game::meta
