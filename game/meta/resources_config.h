// The game's resource kinds and what a chest gives (the "Config/ResourcesConfig" asset).
#pragma once

#include <vector>

#include "engine/serial/json.h"
#include "game/meta/resource_pack.h"
#include "game/meta/resource_template_asset.h"

namespace game::meta {

class ResourcesConfig {
public:
    static constexpr const char* PATH = "Config/ResourcesConfig";
    static constexpr const char* TypeName = "ResourcesConfig";
    // Registers the asset's "$type"; the loader calls it before loading.
    static void RegisterType();

    ResourcesConfig() = default;
    ResourcesConfig(ResourcePack chestReward, std::vector<ResourceTemplateAsset> resources)
        : _chestReward(std::move(chestReward)), _resources(std::move(resources)) {}
    // Polymorphic so that the asset is read by its "$type" and an asset of another kind is refused.
    virtual ~ResourcesConfig() = default;

    template <class V>
    void Fields(V& v) {
        v("_chestReward", _chestReward);
        v("_resources", _resources);
    }
    // Entry 0 is the coins and entry 1 opens chests, so a file with fewer entries is refused when read, as
    // are empty ids, an id that is a booster's name (ignoring case), a kind listed twice and a chest reward
    // without a kind or with a negative count.
    void AfterRead(engine::serial::SerialContext& ctx);

    std::vector<ResourceTemplate> Resources() const;
    // Both throw std::out_of_range when the list is too short (only a config made in code can be).
    const ResourceTemplate& GetCoinsResource() const;
    const ResourceTemplate& GetResourceForChestOpening() const;
    const ResourcePack& GetChestReward() const { return _chestReward; }

private:
    const ResourceTemplate& At(std::size_t index, const char* role) const;

    ResourcePack _chestReward;
    std::vector<ResourceTemplateAsset> _resources;
};

}  // namespace game::meta
