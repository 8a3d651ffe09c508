// The level and global resource balances of a scene.
#include "game/meta/resources_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/rx/message_broker.h"
#include "game/data/db.h"
#include "game/level/resource_collected_event.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/collectable_resource.h"
#include "game/meta/resources_system_extensions.h"
#include "game/meta/saved_resources.h"

namespace game::meta {

namespace {

// The saved balance without the booster counts. A damaged file may hold a negative count or one kind under
// two spellings; the first counts as 0 and the second is skipped, each with a warning.
std::unique_ptr<ResourcesStorage> ReadSavedBalance(const std::shared_ptr<data::User>& user) {
    if (!user) {
        engine::Debug::LogError(
            "ResourcesController: the user record is not loaded; the balance starts empty");
        return std::make_unique<ResourcesStorage>();
    }
    std::vector<std::shared_ptr<ResourcePack>> packs;
    for (auto [id, count] : user->Resources().Content()) {
        if (BoosterIDs::IsBoosterID(id)) continue;
        ResourceTemplate kind(id);
        bool twice = false;
        // Kinds compare without regard to case: with "Gold" 5 met first and "gold" 3 after it, the
        // balance holds 5, not 8.
        for (auto& p : packs) twice = twice || p->Resource() == kind;
        if (twice) {
            engine::Debug::LogWarningFormat(
                "User.json: _resources: '{}' is another spelling of a kind already "
                "read; skipped",
                id);
            continue;
        }
        if (count < 0) {
            engine::Debug::LogWarningFormat("User.json: _resources: '{}' holds {}; counted as 0", id, count);
            count = 0;
        }
        packs.push_back(std::make_shared<ResourcePack>(kind, count));
    }
    return std::make_unique<ResourcesStorage>(std::move(packs));
}

}  // namespace

ResourcesController::ResourcesController(std::shared_ptr<ResourcesConfig> config)
    : _config(std::move(config)), _user(data::Db::Instance().User()) {
    // Filled before the handlers below are added, so loading the balance is not written back to
    // the record as a change.
    _globalStorage = ReadSavedBalance(_user);
    AttachToSelf(engine::rx::MessageBroker::Default().Receive<level::ResourceCollectedEvent>().Subscribe(
        [this](const level::ResourceCollectedEvent& e) { OnCollected(e); }));
    // Pickups are already subscribed at this point, so the level balance works without a record;
    // only the two-way link is left out.
    if (!_user) return;
    engine::EventHandlerId written = _globalStorage->Changed.Add(
        [this](const ResourcesStorage::ResourceChange& change) { WriteThrough(change); });
    engine::EventHandlerId followed =
        _user->Resources().Changed.Add([this](const std::string& id, int value) { Follow(id, value); });
    // Both handlers capture this, and the record is shared and may outlive the controller, so they
    // are removed on disposal.
    AttachToSelf(engine::rx::Disposable::Create([this, written, followed] {
        _globalStorage->Changed.Remove(written);
        _user->Resources().Changed.Remove(followed);
    }));
}

void ResourcesController::WriteThrough(const ResourcesStorage::ResourceChange& change) {
    if (_writing) return;
    _writing = true;
    // Adds the change instead of storing the balance: +5 on a saved 20 makes 25. A Follow call set
    // off by this write returns at once because _writing is set.
    SavedResources::Add(*_user, change.Pack->Resource().ID(), change.Delta.Value());
    _writing = false;
}

void ResourcesController::Follow(const std::string& id, int saved) {
    if (_writing || BoosterIDs::IsBoosterID(id)) return;
    ResourceTemplate kind(id);
    // The record reports a new value while the storage takes a change, so the difference is
    // applied: 70 saved against 100 held gives -30.
    const int held = _globalStorage->GetValue(kind);
    if (saved == held) return;
    _writing = true;
    try {
        _globalStorage->Change(kind, foundation::ValueChange(id, static_cast<float>(saved - held)));
    } catch (...) {
        // A flag left set would make both WriteThrough and Follow ignore later changes.
        _writing = false;
        throw;
    }
    _writing = false;
}

void ResourcesController::OnCollected(const level::ResourceCollectedEvent& event) {
    CollectableResource* source = event.Source.Get();
    // A chest gives the configured reward rather than its own pack.
    const IReadOnlyResourcePack* pack = source ? source->Content() : nullptr;
    // The pack is set only when source is, so this check also covers the use of source below.
    if (!pack) return;
    ResourcesSystemExtensions::Add(_levelStorage, *pack, source->GetTransform().Position());
}

int ResourcesController::GetTotalCount(const ResourceTemplate& resource) const {
    return _levelStorage.GetValue(resource) + _globalStorage->GetValue(resource);
}

void ResourcesController::ChangeTotal(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                                      ResourcesStorage::ChangeSource source) {
    // NaN makes the comparison below false and would pass the balance check, so it is refused
    // first, with the infinities.
    if (!std::isfinite(delta.Value()))
        throw std::invalid_argument(
            fmt::format("Not a resource amount: {} for '{}'", delta.Value(), delta.ID()));
    // Checked first, so a failure does not leave the level's part taken.
    double amount = std::trunc(static_cast<double>(delta.Value()));
    // The sum is in double, so two large int balances cannot overflow it. With 3 in the level and
    // 10 in the global balance, -5 passes and the level gives 3, leaving -2 for the global one;
    // -14 throws.
    if (amount < 0 &&
        static_cast<double>(_levelStorage.GetValue(resource)) + _globalStorage->GetValue(resource) + amount <
            0)
        throw std::logic_error("Not enough resources");
    std::optional<foundation::ValueChange> remains;
    // False means nothing is left for the global balance.
    if (!_levelStorage.ChangeWithRemains(resource, delta, remains, source)) return;
    // What the level could not take (or a gain of a kind the level does not hold).
    _globalStorage->Change(resource, *remains, source);
}

void ResourcesController::FlushLevelStorageToGlobal() {
    // Merge comes first because Clear drops the counts; with a loaded record, the merged amounts
    // reach it through the Changed handler.
    _globalStorage->Merge(_levelStorage);
    _levelStorage.Clear();
}

ResourcesController::~ResourcesController() {
    // Must run in this body: the attached cleanup uses _globalStorage and _user, which are
    // destroyed before the base destructor runs.
    Dispose();
}

void ResourcesController::Save() {
    (void)data::Db::Instance().Save();
}

}  // namespace game::meta
