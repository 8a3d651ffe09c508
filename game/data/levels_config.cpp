// Runtime levels of the catalogue.
#include "game/data/levels_config.h"

namespace game::data {

// Builds one shared Level per template on first use and hands out the same objects afterwards. A
// level's index is its template's position, which GetAssetReference uses to find the template
// again.
void LevelsConfig::CheckData() {
    if (!_data.empty()) return;
    _data.reserve(_levels.size());
    for (std::size_t i = 0; i < _levels.size(); ++i)
        _data.push_back(std::make_shared<Level>(static_cast<int>(i), _levels[i].Setting()));
}

const std::vector<std::shared_ptr<Level>>& LevelsConfig::GetLevels() {
    CheckData();
    return _data;
}

std::string LevelsConfig::GetAssetReference(const Level& level) const {
    // With 13 templates, indexes 0 to 12 get an answer.
    if (level.Index() < 0 || static_cast<std::size_t>(level.Index()) >= _levels.size()) return {};
    return _levels[static_cast<std::size_t>(level.Index())].Reference();
}

}  // namespace game::data
