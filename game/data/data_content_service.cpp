// Loading the level catalogue asset.
#include "game/data/data_content_service.h"

#include <stdexcept>

#include "engine/assets/asset_catalogue.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/cancellation_token.h"

namespace game::data {

DataContentService::DataContentService() {
    // The asset names its kind with "$type"; only a LevelsConfig is accepted.
    engine::serial::TypeRegistry<LevelsConfig>::Register<LevelsConfig>(LevelsConfig::TypeName);
}

DataContentService::~DataContentService() = default;

engine::tasks::Task<std::vector<std::shared_ptr<Level>>> DataContentService::Levels() {
    std::weak_ptr<bool> alive = _alive;
    _config = nullptr;
    auto& catalogue = engine::Engine::Current().Service<engine::assets::AssetCatalogue>();
    auto handle = co_await catalogue.Load<LevelsConfig>(LevelsConfig::PATH).Task();
    if (alive.expired()) throw engine::tasks::OperationCanceled();  // the service went meanwhile
    if (!handle.Succeeded()) throw std::runtime_error("Cannot load the level catalogue: " + handle.Error());
    _config = handle.Result();
    co_return _config->GetLevels();
}

}  // namespace game::data
