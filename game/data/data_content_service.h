// Loads the level catalogue asset "LevelsConfig" and builds its levels.
#pragma once

#include <memory>

#include "game/data/i_data_content_service.h"
#include "game/data/levels_config.h"

namespace game::data {

class DataContentService final : public IDataContentService {
public:
    DataContentService();
    ~DataContentService() override;
    DataContentService(const DataContentService&) = delete;
    DataContentService& operator=(const DataContentService&) = delete;

    // Loads the asset again at every call, through the current engine's asset catalogue, which answers at
    // the call. It fails when the asset is missing, is not JSON or is no LevelsConfig (its "$type"), naming
    // the asset and the field.
    engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() override;
    // The last catalogue loaded; null before, and while a load is on its way.
    const std::shared_ptr<LevelsConfig>& Config() const { return _config; }

private:
    std::shared_ptr<LevelsConfig> _config;
    // Expires with the service: a load that ends after it touches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::data
