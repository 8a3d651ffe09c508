// The revive price and offer.
#include "game/play/revive_config.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/serial/type_registry.h"

namespace game::play {

void ReviveConfig::RegisterType() {
    engine::serial::TypeRegistry<ReviveConfig>::Register<ReviveConfig>(TypeName);
}

void ReviveConfig::AfterRead(engine::serial::SerialContext& ctx) {
    if (_price.Resource().ID().empty()) ctx.Fail("_price: empty resource id");
    // At 0, ReviveController::CanUserPayForRevive would hold even for an empty balance.
    if (_price.Count() <= 0)
        ctx.Fail(fmt::format("_price: the price must be above 0, got {}", _price.Count()));
    // NaN compares false with 0 and infinity is above it, so the range test alone would let both
    // through.
    if (!std::isfinite(_offerDuration) || _offerDuration <= 0)
        ctx.Fail(fmt::format("_offerDuration: must be a number of seconds above 0, got {}", _offerDuration));
}

}  // namespace game::play
