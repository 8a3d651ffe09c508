// What one booster costs (the "Config/BoostersPricing" asset).
#pragma once

#include <string>
#include <vector>

#include "engine/serial/json.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/i_read_only_booster.h"
#include "game/meta/resource_pack.h"

namespace game::meta {

class BoostersPricing {
public:
    static constexpr const char* PATH = "Config/BoostersPricing";
    static constexpr const char* TypeName = "BoostersPricing";
    static void RegisterType();

    class BoosterPriceData {
    public:
        BoosterPriceData() = default;
        BoosterPriceData(BoosterID id, ResourcePack price) : _id(id), _price(std::move(price)) {}
        BoosterID Id() const { return _id; }
        const ResourcePack& Price() const { return _price; }
        bool IsMatch(const std::string& boosterID) const { return boosterID == BoosterIDs::Name(_id); }
        template <class V>
        void Fields(V& v) {
            v("_id", _id);
            v("_price", _price);
        }

    private:
        BoosterID _id = BoosterID::Shild;
        ResourcePack _price;
    };

    BoostersPricing() = default;
    explicit BoostersPricing(std::vector<BoosterPriceData> prices) : _prices(std::move(prices)) {}
    virtual ~BoostersPricing() = default;

    // The price of the first matching entry; null when none matches.
    const ResourcePack* GetPrice(const std::string& boosterID) const;
    const ResourcePack* GetPrice(const IReadOnlyBooster& booster) const { return GetPrice(booster.ID()); }
    const std::vector<BoosterPriceData>& Prices() const { return _prices; }

    template <class V>
    void Fields(V& v) {
        v("_prices", _prices);
    }
    // Every booster priced once, in a resource that is no booster, at a count above 0.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<BoosterPriceData> _prices;
};

}  // namespace game::meta
