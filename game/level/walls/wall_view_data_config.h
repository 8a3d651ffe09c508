// The table of wall looks by open sides and style, and the side probe it uses.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/level/walls/wall_environment_position.h"
#include "game/level/walls/wall_position_detector.h"
#include "game/level/walls/wall_view_data.h"

namespace game::level {

class WallViewDataConfig {
public:
    struct Entry {
        WallEnvironmentPosition _position = WallEnvironmentPosition::Solo;
        std::vector<WallViewData> _views;
        bool IsMatch(WallEnvironmentPosition position) const { return _position == position; }
    };

    WallViewDataConfig(engine::LayerMask wallsMask, std::vector<Entry> data)
        : _wallsMask(wallsMask), _data(std::move(data)) {}

    // The game's table: one entry for each of the 16 side combinations, with a look per style.
    static std::shared_ptr<WallViewDataConfig> Default();

    WallEnvironmentPosition GetPosition(engine::Vector3 wallPosition);
    // Throws std::out_of_range when the table has no entry for the sides or no look of the style.
    const WallViewData& Get(WallEnvironmentPosition position, WallStyle style) const;
    const std::vector<Entry>& Data() const { return _data; }

private:
    engine::LayerMask _wallsMask;
    std::vector<Entry> _data;
    std::optional<WallPositionDetector> _positionDetector;
};

}  // namespace game::level
