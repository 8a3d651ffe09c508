// The resources configuration: its checks and lookups.
#include "game/meta/resources_config.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/serial/type_registry.h"
#include "game/meta/boosters/booster_id.h"

namespace game::meta {

// Checks the configured resource list when it is read and serves its entries by position. The
// first two entries have fixed roles, coins and then the chest key, so their order in the list
// matters. The two role getters share At, which repeats the bounds check because a config built in
// code need not have passed through AfterRead.
void ResourcesConfig::RegisterType() {
    engine::serial::TypeRegistry<ResourcesConfig>::Register<ResourcesConfig>(TypeName);
}

void ResourcesConfig::AfterRead(engine::serial::SerialContext& ctx) {
    if (_resources.size() < 2)
        ctx.Fail(fmt::format("_resources: needs at least 2 kinds (the coins, then the chest key), got {}",
                             _resources.size()));
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        const auto& r = _resources[i].Resource();
        if (r.ID().empty()) ctx.Fail(fmt::format("_resources[{}]: empty resource id", i));
        // The saved counts keep resources and boosters in one map by id.
        if (BoosterIDs::ClashesWithBoosterName(r.ID()))
            ctx.Fail(
                fmt::format("_resources[{}]: '{}' is a booster's name; a resource id must differ from "
                            "every booster name, ignoring case",
                            i, r.ID()));
        // Compares with earlier entries only, so each pair is checked once and the later one is
        // named: "Gold" at 0 and "gold" at 2 report entry 2.
        for (std::size_t j = 0; j < i; ++j)
            if (_resources[j].Resource() == r)
                ctx.Fail(fmt::format("_resources[{}]: '{}' is listed twice", i, r.ID()));
    }
    if (_chestReward.Resource().ID().empty()) ctx.Fail("_chestReward: empty resource id");
    // A count of 0 passes; only a negative one is refused.
    if (_chestReward.Count() < 0)
        ctx.Fail(fmt::format("_chestReward: the count cannot be negative, got {}", _chestReward.Count()));
}

std::vector<ResourceTemplate> ResourcesConfig::Resources() const {
    std::vector<ResourceTemplate> result;
    for (const auto& r : _resources) result.push_back(r.Resource());
    return result;
}

const ResourceTemplate& ResourcesConfig::At(std::size_t index, const char* role) const {
    // The role goes only into the message; a list of one entry serves index 0 and throws for index
    // 1.
    if (index >= _resources.size())
        throw std::out_of_range(fmt::format("ResourcesConfig: no {} resource (entry {}) among {} entries",
                                            role, index, _resources.size()));
    return _resources[index].Resource();
}

const ResourceTemplate& ResourcesConfig::GetCoinsResource() const {
    return At(0, "coins");
}
const ResourceTemplate& ResourcesConfig::GetResourceForChestOpening() const {
    return At(1, "chest-opening");
}

}  // namespace game::meta
