// The shop: sells the catalogue's items for game resources from the player's wallet, records purchases
// and shows in the saved shop records, and grants the rewards to the current scene's rewards context.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/data/i_shop_data_storage.h"
#include "game/meta/i_rewards_context.h"
#include "game/meta/i_wallet.h"
#include "game/meta/shop/i_data_time_service.h"
#include "game/meta/shop/shop_catalogue.h"

namespace game::meta {

class Shop final : public engine::Component {
public:
    // The initialised shop; null before Initialize (or once it is gone).
    static Shop* Instance() { return _instance.Get(); }

    void SetCatalogue(std::shared_ptr<ShopCatalogue> catalogue) { _catalogue = std::move(catalogue); }
    const std::shared_ptr<ShopCatalogue>& Catalogue() const { return _catalogue; }
    // The rewards context of the scene being played; the shop does not keep it alive.
    std::shared_ptr<IRewardsContext> GlobalContext() const { return _globalContext.lock(); }
    void SetGlobalContext(std::weak_ptr<IRewardsContext> context) { _globalContext = std::move(context); }
    const std::shared_ptr<data::IShopDataStorage>& DataStorage() const { return _dataStorage; }
    const std::shared_ptr<IDataTimeService>& TimeService() const { return _timeService; }
    void SetTimeService(std::shared_ptr<IDataTimeService> clock) { _timeService = std::move(clock); }

    // Keeps the shop across scene loads, takes the wallet and the saved records, the device clock (unless
    // one was set), binds every item and offer to its record, and becomes the instance.
    void Initialize(std::shared_ptr<IWallet> playerWallet,
                    std::shared_ptr<data::IShopDataStorage> dataStorage);
    // Binds one item to its saved record (its first initialisation is noted once).
    void InitItem(IShopItem& item);
    // Buys an available item: pays its price, records the purchase (the item's rule follows), announces it
    // and grants its rewards. An unavailable item, a failed payment, and a shop with no live rewards
    // context (nobody to grant to, so nothing is paid) do nothing. True when the item was bought.
    bool BuyItem(IShopItem& item);

    engine::Event<IShopItem&> ItemPurchased;

    void OnDestroy() override;

private:
    void GainReward(const std::shared_ptr<IReward>& reward, float multiplier);

    static engine::Ref<Shop> _instance;
    std::shared_ptr<ShopCatalogue> _catalogue;
    std::shared_ptr<IWallet> _playerWallet;
    std::weak_ptr<IRewardsContext> _globalContext;
    std::shared_ptr<data::IShopDataStorage> _dataStorage;
    std::shared_ptr<IDataTimeService> _timeService;
};

}  // namespace game::meta
