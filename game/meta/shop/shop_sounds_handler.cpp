// The purchase sound.
#include "game/meta/shop/shop_sounds_handler.h"

#include "engine/core/log.h"
#include "game/meta/shop/shop.h"

namespace game::meta {

// Counts each shop purchase and plays the sound for it. The handler captures this component, so
// OnDestroy has to remove it; if no shop exists at Awake, nothing is subscribed.
void ShopSoundsHandler::Awake() {
    Shop* shop = Shop::Instance();
    if (!shop) {
        engine::Debug::LogWarning("ShopSoundsHandler: there is no shop to listen to");
        return;
    }
    _shop = shop;
    _handler = shop->ItemPurchased.Add([this](IShopItem&) {
        ++_played;
        _onItemPurchased.Play();
    });
}

void ShopSoundsHandler::OnDestroy() {
    if (Shop* shop = _shop.Get()) shop->ItemPurchased.Remove(_handler);
}

}  // namespace game::meta
