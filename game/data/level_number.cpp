// Level numbers against the catalogue.
#include "game/data/level_number.h"

#include <fmt/format.h>

#include "engine/assets/asset_catalogue.h"
#include "engine/serial/json.h"
#include "game/data/levels_config.h"

namespace game::data {

// Checks a one-based level number against a count, either given or read from the catalogue asset.
// ValidateWithCatalogue reads the asset at each call, reports a failed read as NoCatalogue and
// leaves the range check to Validate. The reason is written only on refusal: with 13 levels, 14 is
// refused and 13 leaves it untouched.
LevelNumber::Check LevelNumber::Validate(int number, int levelCount, std::string& why) {
    if (levelCount <= 0) {
        why = "the level catalogue holds no levels";
        return Check::NotInCatalogue;
    }
    if (number < 1 || number > levelCount) {
        why = levelCount == 1 ? "the only level is 1" : fmt::format("the levels are 1 to {}", levelCount);
        return Check::NotInCatalogue;
    }
    return Check::Playable;
}

LevelNumber::Check LevelNumber::ValidateWithCatalogue(int number, const std::string& assetsRoot,
                                                      std::string& why) {
    std::string error;
    std::shared_ptr<LevelsConfig> config;
    // Must come before the read, which picks the class by the asset's "$type".
    engine::serial::TypeRegistry<LevelsConfig>::Register<LevelsConfig>(LevelsConfig::TypeName);
    try {
        // A read can succeed and still leave no object, which needs its own error text.
        if (engine::assets::AssetCatalogue::ReadRecord(assetsRoot, LevelsConfig::PATH, config, error) &&
            !config)
            error = std::string(LevelsConfig::PATH) + ": holds no catalogue";
    } catch (const engine::serial::SerialError& e) {
        error = e.what();
    }
    if (!config) {
        why = "the level catalogue cannot be read: " + error;
        return Check::NoCatalogue;
    }
    return Validate(number, static_cast<int>(config->Templates().size()), why);
}

}  // namespace game::data
