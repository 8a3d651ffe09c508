// The campaign catalogue asset ("LevelsConfig"): the levels in order, each with its setting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/level.h"
#include "game/data/level_template.h"

namespace game::data {

class LevelsConfig {
public:
    static constexpr const char* PATH = "LevelsConfig";
    static constexpr const char* TypeName = "LevelsConfig";

    LevelsConfig() = default;
    explicit LevelsConfig(std::vector<LevelTemplate> levels) : _levels(std::move(levels)) {}
    // Polymorphic so that the asset is read by its "$type" and an asset of another kind is refused.
    virtual ~LevelsConfig() = default;

    // Only the templates are authored; the runtime levels are built from them.
    template <class V>
    void Fields(V& v) {
        v("_levels", _levels);
    }

    const std::vector<std::shared_ptr<Level>>& GetLevels();
    // The reference of the template at the level's index; empty when there is none.
    std::string GetAssetReference(const Level& level) const;
    // Builds the runtime levels once (nothing to do when they exist).
    void CheckData();

    const std::vector<LevelTemplate>& Templates() const { return _levels; }

private:
    std::vector<LevelTemplate> _levels;
    std::vector<std::shared_ptr<Level>> _data;
};

}  // namespace game::data
