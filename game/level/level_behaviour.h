// The root of one level in the scene: owns the grid, finds the hero and drives the build steps.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/data/setting.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::level {

class GridBehaviour;
class RestingAttractors;

class LevelBehaviour final : public engine::Component {
public:
    GridBehaviour* Grid() const { return gridBehaviour.Get(); }
    play::PlayerBehaviour* Player() const { return player.Get(); }
    // The one pass a frame over this level's attractors (made on first use).
    RestingAttractors& Attractors();
    // The setting given to Init, else the authoring scene's, else none.
    const data::Setting* CurrentSetting() const {
        if (currentSetting) return &*currentSetting;
        return editorSetting ? &*editorSetting : nullptr;
    }
    void SetEditorSetting(std::optional<data::Setting> setting) { editorSetting = std::move(setting); }

    // Places the root at the origin and builds (or reuses) the grid and its cover object.
    engine::tasks::Task<void> CreateGrid();
    // Registers every portal of this level (after forgetting any earlier level's), then pairs them.
    void SetupPortals();
    // Stores the setting, then initialises the content.
    engine::tasks::Task<void> Init(std::optional<data::Setting> setting);
    // Finds this level's hero, starts every cell's initialisation in grid order and awaits them all
    // (failing with the first error), then initialises the grid.
    engine::tasks::Task<void> InitContent();

private:
    engine::Ref<GridBehaviour> gridBehaviour;
    std::optional<data::Setting> editorSetting;
    std::optional<data::Setting> currentSetting;
    engine::Ref<play::PlayerBehaviour> player;
    engine::Ref<RestingAttractors> attractors;
};

}  // namespace game::level
