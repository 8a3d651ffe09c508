// The booster price table.
#include "game/meta/boosters/boosters_pricing.h"

#include <fmt/format.h>

#include "engine/serial/type_registry.h"

namespace game::meta {

// Registers the price table under its asset type name and finds prices in it by booster name.
// AfterRead reports repeated kinds, unusable payments and kinds without a price; a table built in
// code does not pass through it by construction alone.
void BoostersPricing::RegisterType() {
    engine::serial::TypeRegistry<BoostersPricing>::Register<BoostersPricing>(TypeName);
}

// The pointer leads into _prices, so it must not outlive the table.
const ResourcePack* BoostersPricing::GetPrice(const std::string& boosterID) const {
    for (const auto& p : _prices)
        if (p.IsMatch(boosterID)) return &p.Price();
    return nullptr;
}

void BoostersPricing::AfterRead(engine::serial::SerialContext& ctx) {
    for (std::size_t i = 0; i < _prices.size(); ++i) {
        const auto& p = _prices[i];
        // Comparing only with earlier entries reports the later of two: a kind at 0 and 2 is
        // reported as _prices[2].
        for (std::size_t j = 0; j < i; ++j)
            if (_prices[j].Id() == p.Id())
                ctx.Fail(fmt::format("_prices[{}]._id: '{}' is priced twice", i, BoosterIDs::Name(p.Id())));
        const std::string& currency = p.Price().Resource().ID();
        if (currency.empty()) ctx.Fail(fmt::format("_prices[{}]._price: empty resource id", i));
        if (BoosterIDs::ClashesWithBoosterName(currency))
            ctx.Fail(fmt::format("_prices[{}]._price: a booster cannot be paid with '{}'", i, currency));
        if (p.Price().Count() <= 0)
            ctx.Fail(
                fmt::format("_prices[{}]._price: the count must be above 0, got {}", i, p.Price().Count()));
    }
    for (BoosterID id : BoosterIDs::All)
        if (!GetPrice(BoosterIDs::Name(id)))
            ctx.Fail(fmt::format("_prices: no price for '{}'", BoosterIDs::Name(id)));
}

}  // namespace game::meta
