// The wheel's sectors, one resource pack each, in wheel order (the "Config/WheelOfLuckConfig" asset).
#pragma once

#include <vector>

#include "engine/serial/json.h"
#include "game/meta/resource_pack.h"

namespace game::meta {

class WheelOfLuckConfig {
public:
    static constexpr const char* PATH = "Config/WheelOfLuckConfig";
    static constexpr const char* TypeName = "WheelOfLuckConfig";
    static void RegisterType();

    WheelOfLuckConfig() = default;
    explicit WheelOfLuckConfig(std::vector<ResourcePack> data) : _data(std::move(data)) {}
    virtual ~WheelOfLuckConfig() = default;

    const std::vector<ResourcePack>& Packs() const { return _data; }

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }
    // At least two sectors, each a named resource with a count above 0.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<ResourcePack> _data;
};

}  // namespace game::meta
