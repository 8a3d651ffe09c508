// How every resource is shown (the "Config/ResourcesViewDataConfig" asset).
#pragma once

#include <vector>

#include "engine/serial/json.h"
#include "game/meta/resource_view_data.h"

namespace game::meta {

class ResourcesViewDataConfig {
public:
    static constexpr const char* PATH = "Config/ResourcesViewDataConfig";
    static constexpr const char* TypeName = "ResourcesViewDataConfig";
    static void RegisterType();

    ResourcesViewDataConfig() = default;
    explicit ResourcesViewDataConfig(std::vector<ResourceViewData> data) : _data(std::move(data)) {}
    virtual ~ResourcesViewDataConfig() = default;

    // The first entry for the id (exact match); std::out_of_range when none is.
    const ResourceViewData& GetViewData(const std::string& id) const;
    bool Has(const std::string& id) const;
    const std::vector<ResourceViewData>& Data() const { return _data; }

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }
    // An id described twice is refused.
    void AfterRead(engine::serial::SerialContext& ctx);

private:
    std::vector<ResourceViewData> _data;
};

}  // namespace game::meta
