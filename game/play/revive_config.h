// What an offered revive costs and how long the offer stays open (the "Config/ReviveConfig" asset).
#pragma once

#include "engine/serial/json.h"
#include "game/meta/resource_pack.h"

namespace game::play {

class ReviveConfig {
public:
    static constexpr const char* PATH = "Config/ReviveConfig";
    static constexpr const char* TypeName = "ReviveConfig";
    static void RegisterType();

    ReviveConfig() = default;
    ReviveConfig(meta::ResourcePack price, float offerDuration)
        : _price(std::move(price)), _offerDuration(offerDuration) {}
    virtual ~ReviveConfig() = default;

    const meta::ResourcePack& Price() const { return _price; }
    float OfferDuration() const { return _offerDuration; }

    template <class V>
    void Fields(V& v) {
        v("_price", _price);
        v("_offerDuration", _offerDuration);
    }
    // A named resource with a count above 0, and an offer that lasts a while.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    meta::ResourcePack _price;
    float _offerDuration = 5;
};

}  // namespace game::play
