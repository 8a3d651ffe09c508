// Loads the level catalogue asset "LevelsConfig" and builds its levels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/data/i_data_content_service.h"
#include "game/data/levels_config.h"

namespace game::data {

class DataContentService final : public IDataContentService {
public:
    // Gives the text of the data asset at an address, or throws naming the address and why.
    using AssetTextSource = std::function<std::string(const std::string& address)>;

    // Reads assets from the application's assets folder.
    DataContentService();
    explicit DataContentService(AssetTextSource source);

    // Loads the asset again at every call.
    std::vector<std::shared_ptr<Level>> Levels() override;
    const std::shared_ptr<LevelsConfig>& Config() const { return _config; }

    // The asset file of an address: "<assets>/<address>", or with ".json" appended when that is missing.
    // Addresses are relative keys: "..", an absolute path or a backslash is refused.
    static std::string ReadAssetFile(const std::string& address);
    // A LevelsConfig from its asset text ({"$type": "LevelsConfig", "_levels": [...]}); throws naming the
    // address and the field when the text is no LevelsConfig.
    static std::shared_ptr<LevelsConfig> ParseConfig(const std::string& address, const std::string& text);

private:
    void LoadAndSetConfig();

    AssetTextSource _source;
    std::shared_ptr<LevelsConfig> _config;
};

}  // namespace game::data
