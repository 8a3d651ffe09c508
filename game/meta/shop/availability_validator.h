// Configured availability rules of shop items: always, once, after a cooldown, until an expiry.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "engine/serial/enum_names.h"
#include "engine/serial/serial_error.h"
#include "game/foundation/time_span.h"
#include "game/foundation/timer.h"
#include "game/meta/shop/i_availability_validator.h"

namespace game::meta {

// The base of the configured rules. Each item gets its own copy (Clone), initialised with the item, its
// saved record and the shop; the rule then follows the item's Purchased and Shown.
class AvailabilityValidator : public IAvailabilityValidator {
public:
    AvailabilityValidator() = default;
    AvailabilityValidator(const AvailabilityValidator&) = delete;
    AvailabilityValidator& operator=(const AvailabilityValidator&) = delete;
    ~AvailabilityValidator() override;

    IShopItem* Subject() const override { return _subject; }
    void Init(IShopItem& item, std::shared_ptr<data::ShopItemData> itemData, Shop& shop) override;
    // A fresh rule with this one's settings, not yet initialised.
    virtual std::shared_ptr<AvailabilityValidator> Clone() const = 0;

protected:
    virtual void OnInit() {}
    virtual void OnItemPurchased(IShopItem&) {}
    virtual void OnItemShown(IShopItem&) {}
    void RaiseAvailabilityChanged();
    // The shop's clock, UTC ticks.
    int64_t UtcNow() const;
    static int64_t Hours(float hours);

    std::shared_ptr<data::ShopItemData> ItemData;
    engine::Ref<Shop> _shop;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    IShopItem* _subject = nullptr;  // the item owns this rule
    engine::EventHandlerId _purchased = 0, _shown = 0;
};

// Always available; the items without a configured rule use it.
class EmptyAvailabilityValidator final : public IAvailabilityValidator {
public:
    IShopItem* Subject() const override { return _subject; }
    bool IsAvailable() const override { return true; }
    void Init(IShopItem& item, std::shared_ptr<data::ShopItemData> itemData, Shop& shop) override;

private:
    IShopItem* _subject = nullptr;
};

// Until bought once.
class SinglePurchaseValidator final : public AvailabilityValidator {
public:
    bool IsAvailable() const override { return !_wasPurchased; }
    std::shared_ptr<AvailabilityValidator> Clone() const override;
    template <class V>
    void Fields(V&) {}

protected:
    void OnInit() override;
    void OnItemPurchased(IShopItem&) override;

private:
    bool _wasPurchased = false;
};

// Not within `_hours` after the last purchase (available when now is strictly later).
class CooldownValidator final : public AvailabilityValidator {
public:
    bool IsAvailable() const override { return UtcNow() > ReadyData; }
    std::shared_ptr<AvailabilityValidator> Clone() const override;
    foundation::TimeSpan CooldownTime() const { return foundation::TimeSpan(_cooldown); }
    foundation::TimeSpan RemainingTime() const;
    // A real-time countdown of the remaining time whose end raises AvailabilityChanged.
    std::unique_ptr<foundation::Timer> CreateTimer();

    template <class V>
    void Fields(V& v) {
        v("_hours", _hours);
    }
    void AfterRead(engine::serial::SerialContext& ctx);

    int64_t ReadyData = 0;  // UTC ticks

protected:
    void OnInit() override;
    void OnItemPurchased(IShopItem&) override;

private:
    float _hours = 1;
    int64_t _cooldown = 0;  // ticks
};

// Until `_hours` after the first show (or the first initialisation); a non-consumable item also only until
// it is bought.
class ExpirationDateValidator final : public AvailabilityValidator {
public:
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    bool IsAvailable() const override;
    std::shared_ptr<AvailabilityValidator> Clone() const override;
    foundation::TimeSpan Duration() const { return foundation::TimeSpan(_duration); }
    bool HasExpirationData() const { return _hasExpirationData; }
    int64_t ExpirationData() const { return _expirationData; }
    ProductType GetProductType() const { return _productType; }
    std::unique_ptr<foundation::Timer> CreateTimer();

    template <class V>
    void Fields(V& v) {
        v("_hours", _hours);
        v("_fromFirstShow", _fromFirstShow);
        v("_productType", _productType);
    }
    void AfterRead(engine::serial::SerialContext& ctx);

protected:
    void OnInit() override;
    void OnItemShown(IShopItem&) override;

private:
    float _hours = 1;
    bool _fromFirstShow = true;
    ProductType _productType = ProductType::NonConsumable;
    int64_t _duration = 0;  // ticks
    bool _hasExpirationData = false;
    int64_t _expirationData = 0;  // UTC ticks
};

}  // namespace game::meta

template <>
struct engine::serial::EnumNames<game::meta::ExpirationDateValidator::ProductType> {
    using P = game::meta::ExpirationDateValidator::ProductType;
    static constexpr std::pair<P, std::string_view> values[] = {{P::Consumable, "Consumable"},
                                                                {P::NonConsumable, "NonConsumable"},
                                                                {P::Subscription, "Subscription"}};
};
