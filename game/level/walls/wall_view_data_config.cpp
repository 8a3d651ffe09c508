// The wall look table and its lookup.
#include "game/level/walls/wall_view_data_config.h"

#include <stdexcept>
#include <string>

namespace game::level {

namespace {
// A mesh name spells the open sides: "Wall_" then T, B, L, R for each open side, "Closed" for none.
std::string MeshName(WallEnvironmentPosition p) {
    // Letters are added in a fixed order, so each set of sides has one spelling: top and left give
    // "Wall_TL".
    std::string name = "Wall_";
    if (HasFlag(p, WallEnvironmentPosition::EmptyTop)) name += 'T';
    if (HasFlag(p, WallEnvironmentPosition::EmptyBottom)) name += 'B';
    if (HasFlag(p, WallEnvironmentPosition::EmptyLeft)) name += 'L';
    if (HasFlag(p, WallEnvironmentPosition::EmptyRight)) name += 'R';
    // With no side open the name would be a bare "Wall_", which the painter takes for a wall
    // standing alone.
    return p == WallEnvironmentPosition::Around ? "Wall_Closed" : name;
}
}  // namespace

std::shared_ptr<WallViewDataConfig> WallViewDataConfig::Default() {
    std::vector<Entry> entries;
    // Maps the counter's four adjacent bits to the widely spaced flags: 5 becomes 1 | 256 = 257,
    // and 15 becomes 4369, which is Solo.
    for (uint32_t bits = 0; bits < 16; ++bits) {
        auto p = WallEnvironmentPosition::Around;
        if (bits & 1) p = p | WallEnvironmentPosition::EmptyTop;
        if (bits & 2) p = p | WallEnvironmentPosition::EmptyBottom;
        if (bits & 4) p = p | WallEnvironmentPosition::EmptyLeft;
        if (bits & 8) p = p | WallEnvironmentPosition::EmptyRight;
        // Grass grows only on a wall whose top is open.
        const bool grass = HasFlag(p, WallEnvironmentPosition::EmptyTop);
        Entry e;
        e._position = p;
        // Each entry needs a look for every style in use, since Get throws for a style not listed.
        e._views.emplace_back(WallStyle::Default, "WallStone", MeshName(p), grass ? "Grass" : "",
                              grass ? "Grass_Top" : "");
        e._views.emplace_back(WallStyle::Secret, "WallSecret", MeshName(p), grass ? "GrassSecret" : "",
                              grass ? "Grass_Top" : "");
        entries.push_back(std::move(e));
    }
    return std::make_shared<WallViewDataConfig>(engine::LayerMask{1u}, std::move(entries));
}

WallEnvironmentPosition WallViewDataConfig::GetPosition(engine::Vector3 wallPosition) {
    // The detector is made at the first probe, and the mask is copied to the shared static only
    // then.
    if (!_positionDetector) {
        _positionDetector.emplace();
        WallPositionDetector::Mask = _wallsMask;
    }
    return _positionDetector->GetPosition(wallPosition);
}

const WallViewData& WallViewDataConfig::Get(WallEnvironmentPosition position, WallStyle style) const {
    // Sides must match exactly, and the first matching entry decides: if it lacks the style, the
    // search ends with an exception instead of trying later entries. The returned reference points
    // into the table, so it must not outlive this config.
    for (const Entry& e : _data) {
        if (!e.IsMatch(position)) continue;
        for (const WallViewData& v : e._views)
            if (v.Style() == style) return v;
        throw std::out_of_range("wall views: no look of style " + std::to_string(static_cast<int>(style)) +
                                " for sides " + std::to_string(static_cast<uint32_t>(position)));
    }
    throw std::out_of_range("wall views: no entry for sides " +
                            std::to_string(static_cast<uint32_t>(position)));
}

}  // namespace game::level
