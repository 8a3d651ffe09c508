// The wheel's sectors.
#include "game/meta/wheel/wheel_of_luck_config.h"

#include <fmt/format.h>

#include "engine/serial/type_registry.h"

namespace game::meta {

// Registers the wheel configuration under its type name and checks what was read, reporting
// through the context a wheel with too few sectors, an empty resource id or a prize that is not
// positive.
void WheelOfLuckConfig::RegisterType() {
    engine::serial::TypeRegistry<WheelOfLuckConfig>::Register<WheelOfLuckConfig>(TypeName);
}

void WheelOfLuckConfig::AfterRead(engine::serial::SerialContext& ctx) {
    if (_data.size() < 2)
        ctx.Fail(fmt::format("_data: a wheel needs at least 2 sectors, got {}", _data.size()));
    for (std::size_t i = 0; i < _data.size(); ++i) {
        if (_data[i].Resource().ID().empty()) ctx.Fail(fmt::format("_data[{}]: empty resource id", i));
        // Sectors count from 0 here, so a zero prize in the third one is reported as _data[2].
        if (_data[i].Count() <= 0)
            ctx.Fail(fmt::format("_data[{}]: the prize must be above 0, got {}", i, _data[i].Count()));
    }
}

}  // namespace game::meta
