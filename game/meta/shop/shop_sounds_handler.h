// Plays the purchase sound on every purchase of the shop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/sound/sound_2d.h"

namespace game::meta {

class Shop;

class ShopSoundsHandler final : public engine::Component {
public:
    // Listens to Shop::Instance(), which start-up has initialised by then.
    void Awake() override;
    void OnDestroy() override;
    int Played() const { return _played; }

private:
    foundation::Sound2D _onItemPurchased{foundation::SoundType::PurchaseSuccess};
    engine::Ref<Shop> _shop;
    engine::EventHandlerId _handler = 0;
    int _played = 0;
};

}  // namespace game::meta
