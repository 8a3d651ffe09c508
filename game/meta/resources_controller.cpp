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
#include "game/meta/collectable_resource.h"
#include "game/meta/resources_system_extensions.h"

namespace game::meta {

namespace {

// The saved balance without the booster counts. A damaged file may hold a negative count or one kind under
// two spellings; the first counts as 0 and the second is skipped, each with a warning.
std::unique_ptr<ResourcesStorage> ReadSavedBalance(const ResourcesController::BoosterIdTest& isBoosterId) {
    auto user = data::Db::Instance().User();
    if (!user) {
        engine::Debug::LogError(
            "ResourcesController: the user record is not loaded; the balance starts empty");
        return std::make_unique<ResourcesStorage>();
    }
    std::vector<std::shared_ptr<ResourcePack>> packs;
    for (auto [id, count] : user->Resources().Content()) {
        if (isBoosterId && isBoosterId(id)) continue;
        ResourceTemplate kind(id);
        bool twice = false;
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

ResourcesController::ResourcesController(std::shared_ptr<ResourcesConfig> config, BoosterIdTest isBoosterId)
    : _globalStorage(ReadSavedBalance(isBoosterId)), _config(std::move(config)) {
    AttachToSelf(engine::rx::MessageBroker::Default().Receive<level::ResourceCollectedEvent>().Subscribe(
        [this](const level::ResourceCollectedEvent& e) { OnCollected(e); }));
}

void ResourcesController::OnCollected(const level::ResourceCollectedEvent& event) {
    auto* source = event.Source.Get();
    if (!source || !source->Data()) return;
    const auto& data = *source->Data();
    // A chest gives the configured reward rather than its own pack.
    const ResourcePack& pack = data.IsLokced() && _config ? _config->GetChestReward() : data.Pack();
    ResourcesSystemExtensions::Add(_levelStorage, pack, source->GetTransform().Position());
}

int ResourcesController::GetTotalCount(const ResourceTemplate& resource) const {
    return _levelStorage.GetValue(resource) + _globalStorage->GetValue(resource);
}

void ResourcesController::ChangeTotal(const ResourceTemplate& resource, const foundation::ValueChange& delta,
                                      ResourcesStorage::ChangeSource source) {
    if (!std::isfinite(delta.Value()))
        throw std::invalid_argument(
            fmt::format("Not a resource amount: {} for '{}'", delta.Value(), delta.ID()));
    // Checked first, so a failure does not leave the level's part taken.
    double amount = std::trunc(static_cast<double>(delta.Value()));
    if (amount < 0 &&
        static_cast<double>(_levelStorage.GetValue(resource)) + _globalStorage->GetValue(resource) + amount <
            0)
        throw std::logic_error("Not enough resources");
    std::optional<foundation::ValueChange> remains;
    if (!_levelStorage.ChangeWithRemains(resource, delta, remains, source)) return;
    // What the level could not take (or a gain of a kind the level does not hold).
    _globalStorage->Change(resource, *remains, source);
}

void ResourcesController::FlushLevelStorageToGlobal() {
    _globalStorage->Merge(_levelStorage);
    _levelStorage.Clear();
}

void ResourcesController::Save() {
    auto& db = data::Db::Instance();
    auto user = db.User();
    if (!user) {
        engine::Debug::LogError(
            "ResourcesController: the user record is not loaded; the balance was not saved");
        return;
    }
    for (const auto& pack : _globalStorage->Content())
        user->Resources().SetValue(pack->Resource().ID(), pack->Count());
    (void)db.Save();
}

}  // namespace game::meta
