// The resources' display table.
#include "game/meta/resources_view_data_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/serial/type_registry.h"

namespace game::meta {

// Finds how a resource is shown by scanning a list of entries for its id. AfterRead reports
// repeated ids in a table that was read in; one built in code does not pass through it, and there
// the first match wins. Has lets a caller avoid the exception of GetViewData.
void ResourcesViewDataConfig::RegisterType() {
    engine::serial::TypeRegistry<ResourcesViewDataConfig>::Register<ResourcesViewDataConfig>(TypeName);
}

const ResourceViewData& ResourcesViewDataConfig::GetViewData(const std::string& id) const {
    for (const auto& d : _data)
        if (d.IsMatch(id)) return d;
    throw std::out_of_range(fmt::format("ResourcesViewDataConfig: no view data for '{}'", id));
}

bool ResourcesViewDataConfig::Has(const std::string& id) const {
    return std::any_of(_data.begin(), _data.end(), [&](const ResourceViewData& d) { return d.IsMatch(id); });
}

void ResourcesViewDataConfig::AfterRead(engine::serial::SerialContext& ctx) {
    // Each entry is compared with those before it, so the later one is named: ids a, b, a report
    // index 2.
    for (std::size_t i = 0; i < _data.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_data[j].IsMatch(_data[i].Resource().ID()))
                ctx.Fail(fmt::format("_data[{}]: '{}' is described twice", i, _data[i].Resource().ID()));
}

}  // namespace game::meta
