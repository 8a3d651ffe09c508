// Resource display data.
#include "game/meta/resource_view_data.h"

#include <fmt/format.h>

#include "engine/serial/serial_error.h"
#include "game/meta/icons.h"

namespace game::meta {

// Finds the icon by its name at each request, the task form wrapping the immediate lookup, while
// the read check reports names that have no icon.
Icon ResourceViewData::GetIconNow() const {
    return Icons::Find(_icon);
}

engine::tasks::Task<Icon> ResourceViewData::GetIcon() const {
    return engine::tasks::FromResult(GetIconNow());
}

void ResourceViewData::AfterRead(engine::serial::SerialContext& ctx) {
    // In IsMatch an empty id would match only an empty query.
    if (_resource.Resource().ID().empty()) ctx.Fail("_resource: empty resource id");
    if (!Icons::Exists(_icon)) ctx.Fail(fmt::format("_icon: no icon is named '{}'", _icon));
}

}  // namespace game::meta
