// Granting rewards to the player.
#include "game/meta/resources_rewards_context.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/data/db.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/combined_gain_result.h"
#include "game/meta/multi_showable_gain_result.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/saved_resources.h"
#include "game/meta/showable.h"
#include "game/meta/showable_gain_result.h"
#include "game/meta/text_gain_result.h"

namespace game::meta {

// Grants rewards by finding their concrete type, adding their resources to the player and building
// a result that shows what was given. Both ProcessReward overloads lead to the single grant, which
// hands over to a helper for the reward's type. The helpers end in AddResourceToUser, where the id
// decides between the boosters and the global storage. The resources controller must exist,
// because the path for ordinary ids uses it without a check.
ResourcesRewardsContext::ResourcesRewardsContext(std::shared_ptr<ResourcesController> resources,
                                                 std::shared_ptr<ResourcesViewDataConfig> viewData,
                                                 std::shared_ptr<BoostersController> boosters)
    : _resources(std::move(resources)), _viewData(std::move(viewData)), _boosters(std::move(boosters)) {
    if (!_resources) throw std::invalid_argument("ResourcesRewardsContext needs the resources controller");
}

RewardGainResultPtr ResourcesRewardsContext::ProcessReward(IReward& reward) {
    RewardGainResultPtr result;
    // The concrete type picks the branch, so a new kind of reward needs its own one here. A type
    // that matches none adds nothing to the player but still yields a result to show.
    if (auto* single = dynamic_cast<ResourceReward*>(&reward))
        result = ProcessResourceReward(*single);
    else if (auto* list = dynamic_cast<ResourcesListReward*>(&reward))
        result = ProcessResourcesListReward(*list, 1);
    else
        result = std::make_shared<TextGainResult>("Unknown reward type", _owner);
    (void)data::Db::Instance().Save();
    return result;
}

RewardGainResultPtr ResourcesRewardsContext::ProcessReward(IReward& reward, int count) {
    // Zero and negative counts also grant once, since only 2 or more reaches the loop.
    if (count < 2) return ProcessReward(reward);
    std::vector<RewardGainResultPtr> results;
    // Each pass is a full grant with its own result: a count of 3 for a pack of 10 makes three
    // additions of 10, not one of 30.
    for (int i = 0; i < count; ++i) results.push_back(ProcessReward(reward));
    (void)data::Db::Instance().Save();
    return std::make_shared<CombinedGainResult>(std::move(results), _owner);
}

RewardGainResultPtr ResourcesRewardsContext::ProcessResourceReward(ResourceReward& reward) {
    AddResourceToUser(reward.Pack());
    return std::make_shared<ShowableGainResult>(reward.Snapshot(), _owner);
}

RewardGainResultPtr ResourcesRewardsContext::ProcessResourcesListReward(ResourcesListReward& list,
                                                                        int count) {
    std::vector<std::shared_ptr<const IShowable>> shown;
    for (const ResourcePack& pack : list.Packs()) {
        // A count of 3 turns a pack of 5 into a single change of 15, shown as "15".
        const int amount = count > 1 ? count * pack.Count() : pack.Count();
        AddResourceToUser(pack.Resource(), amount);
        // Has is asked first because GetViewData throws for an unknown id, and by now the
        // resources have already been added.
        Icon icon = _viewData && _viewData->Has(pack.Resource().ID())
                        ? _viewData->GetViewData(pack.Resource().ID()).GetIconNow()
                        : nullptr;
        shown.push_back(std::make_shared<const Showable>(icon, std::to_string(amount)));
    }
    return std::make_shared<MultiShowableGainResult>(std::move(shown), _owner);
}

void ResourcesRewardsContext::AddResourceToUser(const IReadOnlyResourcePack& pack) {
    AddResourceToUser(pack.Resource(), pack.Count());
}

void ResourcesRewardsContext::AddResourceToUser(const ResourceTemplate& resource, int amount) {
    if (amount == 0) return;
    const std::string& id = resource.ID();
    if (BoosterIDs::IsBoosterID(id)) {
        if (_boosters) {
            _boosters->ChangeBoosterCount(id, foundation::ValueChange(id, static_cast<float>(amount)));
        } else if (std::shared_ptr<data::User> user = data::Db::Instance().User()) {
            // Add stops at 0, so a negative amount larger than the saved count empties the entry
            // instead of throwing.
            SavedResources::Add(*user, id, amount);
        } else {
            engine::Debug::LogErrorFormat("Rewards: the user record is not loaded; {} '{}' were not given",
                                          amount, id);
        }
        return;
    }
    // Unlike the saved booster counts, the storage refuses to go below 0 and throws.
    _resources->GlobalStorage().Change(resource, foundation::ValueChange(id, static_cast<float>(amount)),
                                       ResourcesStorage::ChangeSource::None);
}

}  // namespace game::meta
