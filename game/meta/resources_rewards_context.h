// The granting rules of the scenes' rewards contexts (the game and main-menu controllers hand their grants
// to one): resource rewards and lists go to the player's balance, booster ids to the booster counts.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "game/meta/i_rewards_context.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_view_data_config.h"

namespace game::meta {

class BoostersController;
class ResourceReward;
class ResourcesListReward;

class ResourcesRewardsContext final : public IRewardsContext {
public:
    // Without a boosters controller (the main menu) booster ids go straight to their saved counts. The
    // resources controller is needed (std::invalid_argument); without view data the list results show
    // no icons.
    ResourcesRewardsContext(std::shared_ptr<ResourcesController> resources,
                            std::shared_ptr<ResourcesViewDataConfig> viewData,
                            std::shared_ptr<BoostersController> boosters = nullptr);
    // The context the results name (the scene's controller); none by default.
    void SetOwner(engine::Ref<IRewardsContext> owner) { _owner = std::move(owner); }

    // A resource reward, a resource list, or anything else as the text "Unknown reward type"; a save of the
    // database starts after each grant. The result shows what was granted at the time of the grant.
    RewardGainResultPtr ProcessReward(IReward& reward) override;
    // count below 2: once; otherwise count grants, combined.
    RewardGainResultPtr ProcessReward(IReward& reward, int count) override;

    // A booster id raises the booster's count (in the game scene through its controller, else in the saved
    // counts, by the amount added to what is saved); any other id goes to the global balance, which writes
    // itself into the saved record.
    void AddResourceToUser(const IReadOnlyResourcePack& pack);
    void AddResourceToUser(const ResourceTemplate& resource, int amount);

private:
    RewardGainResultPtr ProcessResourceReward(ResourceReward& reward);
    RewardGainResultPtr ProcessResourcesListReward(ResourcesListReward& list, int count);

    std::shared_ptr<ResourcesController> _resources;
    std::shared_ptr<ResourcesViewDataConfig> _viewData;
    std::shared_ptr<BoostersController> _boosters;
    engine::Ref<IRewardsContext> _owner;
};

}  // namespace game::meta
