// How one resource is shown: its names and icon.
#pragma once

#include <string>

#include "engine/serial/serial_error.h"
#include "game/meta/i_showable.h"
#include "game/meta/resource_template_asset.h"

namespace game::meta {

class ResourceViewData final : public IShowable {
public:
    ResourceViewData() = default;
    ResourceViewData(ResourceTemplateAsset resource, std::string name, std::string shortName,
                     std::string icon)
        : _resource(std::move(resource)),
          _name(std::move(name)),
          _shortName(std::move(shortName)),
          _icon(std::move(icon)) {}

    const ResourceTemplate& Resource() const { return _resource.Resource(); }
    const std::string& Name() const { return _name; }
    const std::string& ShortName() const { return _shortName; }
    // The painted icon the entry names (see Icons); null when it names none.
    Icon GetIconNow() const;
    const std::string& IconName() const { return _icon; }
    // The id matches exactly (letter case counts).
    bool IsMatch(const std::string& id) const { return _resource.Resource().ID() == id; }

    engine::tasks::Task<Icon> GetIcon() const override;
    // The name, whatever the context.
    std::string GetInfo(const std::any&) const override { return _name; }

    template <class V>
    void Fields(V& v) {
        v("_resource", _resource);
        v("_name", _name);
        v("_shortName", _shortName);
        v("_icon", _icon);
    }
    // An entry without an id or with an icon that is not painted is refused.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    ResourceTemplateAsset _resource;
    std::string _name;
    std::string _shortName;
    std::string _icon;
};

}  // namespace game::meta
