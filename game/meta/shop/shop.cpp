// The shop.
#include "game/meta/shop/shop.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/meta/i_countable_reward.h"
#include "game/meta/i_reward_pack.h"

namespace game::meta {

// Binds each catalogue item to its saved record, then sells items by charging the wallet,
// recording the purchase and granting the rewards. Initialize has to run first, because InitItem
// and BuyItem work with the storage, wallet and clock it sets up. Rewards go to the scene's
// context, which is held weakly, so a sale needs one that is still alive.
engine::Ref<Shop> Shop::_instance;

void Shop::Initialize(std::shared_ptr<IWallet> playerWallet,
                      std::shared_ptr<data::IShopDataStorage> dataStorage) {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
    _dataStorage = std::move(dataStorage);
    _playerWallet = std::move(playerWallet);
    // The clock must exist before the loops below, since InitItem reads it for every item.
    if (!_timeService) _timeService = std::make_shared<DeviceDateTimeService>();
    if (_catalogue) {
        for (const auto& item : _catalogue->Items()) InitItem(*item);
        for (const auto& offer : _catalogue->Offers()) InitItem(*offer);
    }
    _instance = this;
}

void Shop::OnDestroy() {
    // Only the registered shop clears the pointer, so destroying another one leaves the instance
    // in place.
    if (_instance.Get() == this) _instance = nullptr;
}

void Shop::InitItem(IShopItem& item) {
    if (!_dataStorage) {
        engine::Debug::LogErrorFormat("Shop: '{}' cannot be bound before the shop is initialised", item.ID());
        return;
    }
    const int64_t now = _timeService->UtcNow();
    std::shared_ptr<data::ShopItemData> record = _dataStorage->GetItemData(item.ID());
    // Zero or less counts as not yet stamped, so binding the item again keeps the original time.
    if (record->FirstInit() <= 0) record->SetFirstInit(now);
    item.Init(*this, record);
}

bool Shop::BuyItem(IShopItem& item) {
    if (!item.IsAvailable()) return false;
    if (!_playerWallet || !_dataStorage) {
        engine::Debug::LogErrorFormat("Shop: '{}' cannot be bought before the shop is initialised",
                                      item.ID());
        return false;
    }
    if (!GlobalContext()) {
        engine::Debug::LogErrorFormat("Shop: no scene takes rewards now; '{}' was not sold", item.ID());
        return false;
    }
    bool paid = false;
    int quantity = 0;
    item.Price().Pay(*_playerWallet, [&](const PurchasingResult& result) {
        paid = result.Success;
        quantity = result.Quantity;
    });
    if (!paid) return false;
    std::shared_ptr<data::ShopItemData> record = _dataStorage->GetItemData(item.ID());
    // The record is updated before the events, so handlers of Purchased and ItemPurchased already
    // see the new time and count.
    record->SetLastPurchase(_timeService->UtcNow());
    record->SetPurchaseCount(record->PurchaseCount() + 1);
    item.OnPurchased();
    ItemPurchased.Invoke(item);
    const float multiplier = static_cast<float>(quantity);
    GainReward(item.Reward(), multiplier);
    if (auto* multi = dynamic_cast<IMultiRewardShopItem*>(&item))
        for (const auto& reward : multi->Rewards()) GainReward(reward, multiplier);
    return true;
}

// Chooses by runtime type: a countable reward takes the multiplier as a float, a pack sends each
// of its entries back through here, so nested packs work, and other rewards take a whole number. A
// null reward is skipped.
void Shop::GainReward(const std::shared_ptr<IReward>& reward, float multiplier) {
    std::shared_ptr<IRewardsContext> context = GlobalContext();
    if (!reward || !context) return;
    if (auto* countable = dynamic_cast<ICountableReward*>(reward.get())) {
        countable->Gain(*context, multiplier);
    } else if (auto* pack = dynamic_cast<IRewardPack*>(reward.get())) {
        for (const auto& r : pack->Unpack()) GainReward(r, 1);
    } else {
        reward->Gain(*context, static_cast<int>(std::floor(multiplier)));
    }
}

}  // namespace game::meta
