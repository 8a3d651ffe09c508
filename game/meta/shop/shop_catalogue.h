// What the shop sells: its items, the time-limited offers and the alternatives (the
// "Config/ShopCatalogue" asset).
#pragma once

#include <memory>
#include <vector>

#include "engine/serial/json.h"
#include "game/foundation/time_span.h"
#include "game/meta/shop/shop_item_asset.h"

namespace game::meta {

class ShopCatalogue {
public:
    static constexpr const char* PATH = "Config/ShopCatalogue";
    static constexpr const char* TypeName = "ShopCatalogue";
    // Registers the catalogue's "$type" and every kind of item, reward and rule it can hold.
    static void RegisterType();

    ShopCatalogue() = default;
    ShopCatalogue(std::vector<std::shared_ptr<ShopItemAsset>> items,
                  std::vector<std::shared_ptr<ShopItemAsset>> offers,
                  std::vector<std::shared_ptr<ShopItemAsset>> altItems = {},
                  float hoursOffersDuration = 0.5f);
    virtual ~ShopCatalogue() = default;

    std::vector<std::shared_ptr<IShopItem>> Items() const { return {_items.begin(), _items.end()}; }
    std::vector<std::shared_ptr<IShopItem>> Offers() const { return {_offers.begin(), _offers.end()}; }
    std::vector<std::shared_ptr<IShopItem>> AltItems() const { return {_altItems.begin(), _altItems.end()}; }
    foundation::TimeSpan OffersDuration() const;
    // An alternative of the same id for an item that is not available now; the alternative must have been
    // initialised (Shop::InitItem) before it is shown or sold.
    bool TryGetSubstitute(const IShopItem& item, std::shared_ptr<IShopItem>& other) const;

    template <class V>
    void Fields(V& v) {
        v("_items", _items);
        v("_hoursOffersDuration", _hoursOffersDuration);
        v("_offers", _offers);
        v("_altItems", _altItems);
    }
    // Refuses a missing item, an id used twice among items and offers (the saved records are keyed by id),
    // and an offers period that is not above 0.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<std::shared_ptr<ShopItemAsset>> _items;
    float _hoursOffersDuration = 0.5f;
    std::vector<std::shared_ptr<ShopItemAsset>> _offers;
    std::vector<std::shared_ptr<ShopItemAsset>> _altItems;
};

}  // namespace game::meta
